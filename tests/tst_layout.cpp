// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the learner sees it: places, fonts, colours, texts, stacking, keyboard.
#include "logic/frmbukv.h"
#include "window/arrangement.h"

#include "testsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace znakovit;

namespace {

// Converts a rectangle given in twips to pixels at 15 twips per pixel, truncating each value on
// its own: twips(720, 1320, 3855, 375) gives (48, 88, 257, 25). The expected rectangles can then
// be written in twips.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

// Same conversion for a point: twipsPoint(7320, 2160) is (488, 144), and negative values truncate
// toward zero.
QPoint twipsPoint(int x, int y)
{
    return {x / 15, y / 15};
}

// The name pictures stand from this corner and stay inside the banner area.
const QPoint NameCorner = twipsPoint(7320, 2160);
// 7080, 1920, 10065, 1335 twips come to (472, 128, 671, 89), the rectangle the three imgChoose
// banners share in geometry_data, so its bottom() is 216.
const QRect BannerArea = twips(7080, 1920, 10065, 1335);

// Services with no randomness and no messages: Randomize does nothing, Rnd always returns 0 and
// MsgBox drops its text. A window built from them behaves the same on every run and never stops on
// a message.
Services quietServices()
{
    Services services;
    services.Randomize = [] {};
    services.Rnd = [] { return 0.0f; };
    services.MsgBox = [](std::u16string_view) {};
    return services;
}

} // namespace

// Checks the built window against fixed expectations, and each test builds its own window, so no
// state passes from one test to the next. In each data-driven pair, the _data slot fills named
// columns and the test slot fetches them once per row.
class tst_layout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void window();
    void geometry_data();
    void geometry();
    void letterPictures_data();
    void letterPictures();
    void namePictures_data();
    void namePictures();
    void fonts_data();
    void fonts();
    void textColours_data();
    void textColours();
    void captions();
    void startState();
    void stacking();
    void shapeLetsThePointerThrough();
    void framedLetterKeepsItsPicture();
    void labelsClipLongText();
    void tabOrder();
    void accessKeys_data();
    void accessKeys();
    void denseScreens();
    void screenReaders();
    void pageFit_data();
    void pageFit();
    void portrait();
    void portraitTextsFit();
    void turnKeepsWhatIsShown_data();
    void turnKeepsWhatIsShown();
};

// Runs after every test function and passes only when no top-level widget is left visible, so any
// window a test shows must be gone or hidden by the time it returns.
void tst_layout::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](const QWidget* w) { return w->isVisible(); }));
}

void tst_layout::window()
{
    frmBukv w(quietServices());
    QCOMPARE(w.windowTitle(), QStringLiteral("Знаковит 1.7"));
    QCOMPARE(w.size(), QSize(1190, 552));
    // Equal minimum and maximum sizes pin the window at 1190 by 552, which goes with the missing
    // maximize button checked below.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!w.windowIcon().isNull());
    QVERIFY(w.windowIcon().availableSizes().contains(QSize(48, 48)));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The centring check only holds when the screen can take the whole window, and the tolerance
    // of 1 pixel allows for halving an odd difference. On a smaller screen it is enough that the
    // top-left corner lies on the screen.
    if (available.width() >= w.width() && available.height() >= w.height())
        QVERIFY(std::abs(w.geometry().center().x() - available.center().x()) <= 1);
    else
        QVERIFY(available.contains(w.geometry().topLeft()));
}

void tst_layout::geometry_data()
{
    // Each row names a control by its objectName and gives the rectangle, in twips, it must occupy
    // in the desktop arrangement.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("imgTitle") << "imgTitle" << twips(3960, 600, 10125, 840);
    QTest::newRow("lblNum") << "lblNum" << twips(720, 1320, 3855, 375);
    QTest::newRow("Shape1") << "Shape1" << twips(600, 1800, 6015, 6015);
    QTest::newRow("imgChoose") << "imgChoose" << twips(7080, 1920, 10065, 1335);
    QTest::newRow("imgChoose2") << "imgChoose2" << twips(7080, 1920, 10065, 1335);
    QTest::newRow("imgChoose3") << "imgChoose3" << twips(7080, 1920, 10065, 1335);
    QTest::newRow("optDirect(0)") << "optDirect(0)" << twips(8640, 3000, 2055, 270);
    QTest::newRow("optDirect(1)") << "optDirect(1)" << twips(10920, 3000, 1815, 270);
    QTest::newRow("optDirect(2)") << "optDirect(2)" << twips(12960, 3000, 1815, 270);
    QTest::newRow("lblObraz") << "lblObraz" << twips(6960, 3480, 10095, 2895);
    QTest::newRow("lblAzbIst") << "lblAzbIst" << twips(6960, 3480, 10095, 2895);
    QTest::newRow("cmdAzbIst") << "cmdAzbIst" << twips(7080, 7080, 3615, 975);
    QTest::newRow("cmdCheck") << "cmdCheck" << twips(10920, 7080, 3015, 975);
    // Both mix lists have a negative top, -2520 / 15 = -168 and -2640 / 15 = -176, which puts them
    // above the window's client area, out of sight.
    QTest::newRow("lstMix") << "lstMix" << twips(16800, -2520, 3615, 3210);
    QTest::newRow("lstMix2") << "lstMix2" << twips(17040, -2640, 3615, 3210);
}

void tst_layout::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    frmBukv w(quietServices());
    // findChild searches recursively by objectName, so names such as optDirect(0) in the data must
    // match the control's objectName exactly.
    const auto* control = w.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), rect);
}

void tst_layout::letterPictures_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("toolTip");
    // Seven letters to a row on a pitch of 840 twips (56 pixels), each 750 twips (50 pixels) wide:
    // letter i sits in column i % 7 and row i / 7, and its tooltip is whatever toolTipText gives
    // for it.
    for (int i = 0; i < LetterCount; ++i)
        QTest::addRow("imgBukv(%d)", i)
            << i << twips(720 + 840 * (i % 7), 1920 + 840 * (i / 7), 750, 750)
            << toQString(toolTipText(i));
    // The ends of the grid, written out as the learner would measure them.
    QTest::newRow("imgBukv(48) corner") << 48 << twips(5760, 6960, 750, 750) << QString();
    // Letter 48 is column 6, row 6: 720 + 840 × 6 = 5760 and 1920 + 840 × 6 = 6960. Letter 7
    // starts the second row at 1920 + 840 = 2760.
    QTest::newRow("imgBukv(7) corner") << 7 << twips(720, 2760, 750, 750) << QString();
    // Letter 29 is column 1, row 4: 720 + 840 = 1560 and 1920 + 840 × 4 = 5280.
    QTest::newRow("letter 29's number") << 29 << twips(1560, 5280, 750, 750) << "Число: 90";
    QTest::newRow("letter 1 has none") << 1 << twips(1560, 1920, 750, 750) << QString();
}

void tst_layout::letterPictures()
{
    QFETCH(int, index);
    QFETCH(QRect, rect);
    QFETCH(QString, toolTip);
    frmBukv w(quietServices());
    const Image* letter = w.imgBukv[std::size_t(index)];
    QCOMPARE(letter->geometry(), rect);
    // The "corner" rows carry an empty tooltip only to fill the column, so their tooltip is not
    // compared. "letter 1 has none" has no such tag and does check that letter 1's tooltip is
    // empty.
    if (!QTest::currentDataTag() || !QByteArray(QTest::currentDataTag()).contains("corner"))
        QCOMPARE(toQString(letter->toolTip()), toolTip);
    // Each picture reports its own slot through index(), which must match its position in imgBukv.
    QCOMPARE(letter->index(), index);
    QCOMPARE(letter->focusPolicy(), Qt::TabFocus); // from the keyboard, never from a click
    // No two letters touch: a gap of 6 pixels on every side.
    for (const Image* other : w.imgBukv)
        if (other != letter)
            QVERIFY(!letter->geometry().adjusted(-5, -5, 5, 5).intersects(other->geometry()));
}

void tst_layout::namePictures_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < LetterCount; ++i)
        QTest::addRow("imgWhat(%d)", i) << i;
}

// A name picture takes the size of its image, anchored at NameCorner (488, 144). It carries no
// tooltip and must fit inside the banner area.
void tst_layout::namePictures()
{
    QFETCH(int, index);
    frmBukv w(quietServices());
    const Image* name = w.imgWhat[std::size_t(index)];
    const QImage picture(name->picture());
    QVERIFY(!picture.isNull());
    QCOMPARE(name->geometry(), QRect(NameCorner, picture.size()));
    QVERIFY(BannerArea.contains(name->geometry()));
    QVERIFY(name->toolTip().empty());
    // Picture 44's bottom lands on the banner's own: 144 + height = 128 + 89 = 217, so its image
    // is 73 pixels high, as tall as the banner allows from that corner.
    if (index == 44)
        QCOMPARE(name->geometry().bottom() + 1, BannerArea.bottom() + 1);
}

void tst_layout::fonts_data()
{
    // Each row gives a control, its point size, and the faces accepted as its first family.
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QStringList>("families");
    // Each pair is a face and its metric twin; fonts() accepts either as the first family.
    const QStringList arial{"Arial", "Liberation Sans"};
    const QStringList times{"Times New Roman", "Liberation Serif"};
    QTest::newRow("lblNum") << "lblNum" << 15.75 << arial;
    QTest::newRow("lblObraz") << "lblObraz" << 20.25 << times;
    QTest::newRow("lblAzbIst") << "lblAzbIst" << 20.25 << times;
    QTest::newRow("cmdAzbIst") << "cmdAzbIst" << 15.75 << arial;
    QTest::newRow("cmdCheck") << "cmdCheck" << 15.75 << arial;
    // The three options share one size and face, so their rows are generated in a loop.
    for (int k = 0; k < 3; ++k)
        QTest::addRow("optDirect(%d)", k)
            << QStringLiteral("optDirect(%1)").arg(k) << 12.0 << arial;
}

void tst_layout::fonts()
{
    QFETCH(QString, name);
    QFETCH(qreal, points);
    QFETCH(QStringList, families);
    frmBukv w(quietServices());
    const auto* control = w.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const QFont font = control->font();
    // QCOMPARE on qreal compares fuzzily, so sizes like 15.75 and 20.25 need not come back bit for
    // bit.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.weight(), QFont::Normal);
    QVERIFY(!font.italic());
    QVERIFY(!font.families().isEmpty());
    // Only the first requested family is checked against the pair; whether that face is installed
    // is settled below.
    QVERIFY(families.contains(font.families().first()));
    // Where the face itself is missing, its metric twin stands in, asked for alone: a list
    // of faces has Qt search fontconfig's fallbacks before the first paint.
    const QString used = QFontInfo(font).family();
    // QFontInfo reports the face actually resolved. When neither of the pair is installed, the
    // rest of the test cannot say anything, so it is skipped rather than failed.
    if (families.contains(used) == false)
        QSKIP(qPrintable(QStringLiteral("neither face is installed; got %1").arg(used)));
    QCOMPARE(font.families().size(), 1);
}

void tst_layout::textColours_data()
{
    // Each row pairs the stored colour, a 0x00BBGGRR value with blue in the high byte and red in
    // the low one, with the QColor it must turn into.
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QColor>("colour");
    // 0x00808080 is grey in either byte order. 0x00004000 puts 0x40 = 64 in green, and 0x00C00000
    // puts 0xC0 = 192 in blue.
    QTest::newRow("lblNum grey") << "lblNum" << 0x00808080u << QColor(128, 128, 128);
    QTest::newRow("lblObraz dark green") << "lblObraz" << 0x00004000u << QColor(0, 64, 0);
    QTest::newRow("lblAzbIst dark blue") << "lblAzbIst" << 0x00C00000u << QColor(0, 0, 192);
}

void tst_layout::textColours()
{
    QFETCH(QString, name);
    QFETCH(quint32, bgr);
    QFETCH(QColor, colour);
    frmBukv w(quietServices());
    const auto* label = w.findChild<Label*>(name);
    QVERIFY(label != nullptr);
    // Both sides are checked: the stored value and the palette colour the label actually paints
    // with.
    QCOMPARE(label->foreColor(), bgr);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // With autoFillBackground on and the window's own background colour, the label paints over
    // whatever lies behind it instead of letting it show through.
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), w.palette().color(QPalette::Window));
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(label->text().isEmpty());

    // The frame colour 0x00C0FFFF reads, blue first, as B 192, G 255, R 255, hence QColor(255,
    // 255, 192). It does not depend on the row, so every row repeats this check.
    QCOMPARE(w.Shape1->borderColor(), 0x00C0FFFFu);
    QCOMPARE(toQColor(w.Shape1->borderColor()), QColor(255, 255, 192));
    QCOMPARE(w.Shape1->borderWidth(), 3);
}

void tst_layout::captions()
{
    frmBukv w(quietServices());
    // The '&' in each caption marks its access letter; these are the letters accessKeys presses
    // with Alt.
    QCOMPARE(w.cmdAzbIst->text(), QStringLiteral("К Азбучным &Истинам"));
    QCOMPARE(w.cmdAzbIst->toolTip(), QStringLiteral("Узнать об Азбучных Истинах"));
    QCOMPARE(w.cmdCheck->text(), QStringLiteral("&Провериться"));
    QCOMPARE(w.cmdCheck->toolTip(), QStringLiteral("Выполнить задание"));
    QCOMPARE(w.optDirect[0]->text(), QStringLiteral("По &горизонтали"));
    QCOMPARE(w.optDirect[1]->text(), QStringLiteral("По &вертикали"));
    QCOMPARE(w.optDirect[2]->text(), QStringLiteral("По &диагонали"));
    // The first option starts checked and the options are auto-exclusive, so checking another one
    // unchecks it.
    QVERIFY(w.optDirect[0]->isChecked());
    QVERIFY(!w.optDirect[1]->isChecked() && !w.optDirect[2]->isChecked());
    QVERIFY(w.optDirect[0]->autoExclusive());
    // Sorting stays off on both mix lists, so items keep the order in which they are added.
    QVERIFY(!w.lstMix->isSortingEnabled() && !w.lstMix2->isSortingEnabled());
}

void tst_layout::startState()
{
    frmBukv w(quietServices());
    w.show();
    // isVisible is only true once the window itself is shown, so the test waits for exposure
    // first. The hidden controls are checked with isHidden, which reports an explicit hide
    // whatever the parent does.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QList<QWidget*> shown{w.imgTitle, w.imgChoose, w.Shape1,  w.lblNum,
                                w.lblObraz, w.cmdAzbIst, w.cmdCheck};
    const QList<QWidget*> hidden{w.imgChoose2,   w.imgChoose3,   w.lblAzbIst, w.optDirect[0],
                                 w.optDirect[1], w.optDirect[2], w.lstMix,    w.lstMix2};
    for (QWidget* control : shown)
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    for (QWidget* control : hidden)
        QVERIFY2(control->isHidden(), qPrintable(control->objectName()));
    for (int i = 0; i < LetterCount; ++i) {
        QVERIFY(w.imgBukv[std::size_t(i)]->isVisible());
        // Border style 0 is the unframed state; framedLetterKeepsItsPicture sets 1 and returns to
        // it.
        QCOMPARE(w.imgBukv[std::size_t(i)]->borderStyle(), 0);
        QVERIFY(w.imgWhat[std::size_t(i)]->isHidden());
    }
    QVERIFY(w.cmdAzbIst->isEnabled() && w.cmdCheck->isEnabled());
    QVERIFY(w.lblNum->text().isEmpty() && w.lblObraz->text().isEmpty());
    QCOMPARE(w.lstMix->count() + w.lstMix2->count(), 0);
}

void tst_layout::stacking()
{
    frmBukv w(quietServices());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // inName is (498, 154), ten pixels into the corner every name picture starts from.
    const QPoint inName = NameCorner + QPoint(10, 10);

    // The prompt banners cover the study banner and a shown name picture, and hide neither.
    const QPoint inBanner = BannerArea.topLeft() + QPoint(2, 2);
    // childAt returns the topmost visible child at a point, so each show or hide in turn reveals
    // which control now lies in front.
    QCOMPARE(w.childAt(inBanner), w.imgChoose);
    w.imgChoose2->show();
    QCOMPARE(w.childAt(inBanner), w.imgChoose2);
    w.imgChoose3->show();
    QCOMPARE(w.childAt(inBanner), w.imgChoose3);
    w.imgChoose3->hide();
    w.imgChoose2->hide();
    QCOMPARE(w.childAt(inBanner), w.imgChoose);

    // With the study banner hidden, name picture 5 is alone at that point until a prompt banner
    // comes up.
    w.imgChoose->hide();
    w.imgWhat[5]->show();
    QCOMPARE(w.childAt(inName), w.imgWhat[5]);
    w.imgChoose2->show();
    QCOMPARE(w.childAt(inName), w.imgChoose2);
    w.imgChoose3->show();
    QCOMPARE(w.childAt(inName), w.imgChoose3);
    w.imgChoose3->hide();
    w.imgChoose2->hide();
    QCOMPARE(w.childAt(inName), w.imgWhat[5]);
    QVERIFY(!w.imgWhat[5]->isHidden());
    // The question's banner covers the name pictures 7..48 as well.
    w.imgWhat[5]->hide();
    w.imgWhat[30]->show();
    w.imgChoose2->show();
    QCOMPARE(w.childAt(inName), w.imgChoose2);
    w.imgChoose2->hide();
    w.imgWhat[30]->hide();
    // Picture 5 is left shown for the next step, against the study banner.
    w.imgWhat[5]->show();

    // The study banner lies in front of the name pictures 0..6 and behind 7..48.
    w.imgChoose->show();
    // Picture 5, one of 0..6, lies under the study banner, while picture 7 lies over it.
    QCOMPARE(w.childAt(inName), w.imgChoose);
    w.imgWhat[7]->show();
    QCOMPARE(w.childAt(inName), w.imgWhat[7]);

    // The truth label covers the meanings label.
    const QPoint inText = twipsPoint(6960 + 300, 3480 + 300);
    // (7260, 3780) twips is (484, 252), inside the rectangle lblObraz and lblAzbIst share.
    QCOMPARE(w.childAt(inText), w.lblObraz);
    w.lblAzbIst->show();
    QCOMPARE(w.childAt(inText), w.lblAzbIst);

    // The options stand over the bottom strip of the banner area.
    w.imgChoose3->show();
    // (8790, 3150) twips is (586, 210): inside optDirect(0) at (576, 200, 137, 18) and above the
    // banner area's bottom of 216.
    const QPoint onOption = twipsPoint(8640 + 150, 3000 + 150);
    QVERIFY(BannerArea.contains(onOption));
    QCOMPARE(w.childAt(onOption), w.imgChoose3);
    w.optDirect[0]->show();
    QCOMPARE(w.childAt(onOption), w.optDirect[0]);

    // The number label covers the lower-left corner of the title.
    const QPoint corner = twipsPoint(3960 + 150, 1320 + 60);
    // (4110, 1380) twips is (274, 92): inside lblNum, which spans y 88 to 112, and inside
    // imgTitle, which spans y 40 to 95, so the two overlap there. The point (274, 50) lies in the
    // title alone.
    QCOMPARE(w.childAt(corner), w.lblNum);
    QCOMPARE(w.childAt(twipsPoint(3960 + 150, 600 + 150)), w.imgTitle);
}

void tst_layout::shapeLetsThePointerThrough()
{
    frmBukv w(quietServices());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The frame around the grid lies in front of it, yet the letters get the pointer.
    QVERIFY(w.Shape1->geometry().contains(w.imgBukv[24]->geometry()));
    // Shape1 spans (40, 120, 401, 401), which covers letter 24 at (216, 176), yet childAt must
    // reach the letter, at its centre and at letter 0's corner alike.
    QCOMPARE(w.childAt(w.imgBukv[24]->geometry().center()), w.imgBukv[24]);
    QCOMPARE(w.childAt(w.imgBukv[0]->geometry().topLeft()), w.imgBukv[0]);
}

void tst_layout::framedLetterKeepsItsPicture()
{
    frmBukv w(quietServices());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Image* letter = w.imgBukv[9];
    // grab() renders the widget into a pixmap in device pixels, so the sizes and pixel positions
    // below are physical.
    const QImage plain = letter->grab().toImage();
    letter->setBorderStyle(1);
    QCOMPARE(letter->borderStyle(), 1);
    const QImage framed = letter->grab().toImage();
    QCOMPARE(framed.size(), plain.size());
    // Letter 9 is column 2, row 1: 720 + 2 × 840 = 2400 and 1920 + 840 = 2760. Framing must not
    // move or resize it.
    QCOMPARE(letter->geometry(), twips(2400, 2760, 750, 750));
    // The inside is the same picture, pixel for pixel; the border shows on the edge.
    const qreal ratio = framed.devicePixelRatio();
    // The border is taken as int(ratio) device pixels on each side, and everything inside that
    // must match the unframed grab exactly.
    const QRect inside = QRect(QPoint(0, 0), framed.size())
                             .adjusted(int(ratio), int(ratio), -int(ratio), -int(ratio));
    QCOMPARE(framed.copy(inside), plain.copy(inside));
    // The middle of the left edge must differ, which shows that a border was drawn at all.
    QVERIFY(framed.pixel(0, framed.height() / 2) != plain.pixel(0, plain.height() / 2));
    letter->setBorderStyle(0);
    // Setting the border back to 0 restores the original image pixel for pixel.
    QCOMPARE(letter->grab().toImage(), plain);
}

void tst_layout::labelsClipLongText()
{
    frmBukv w(quietServices());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect before = w.lblObraz->geometry();
    QString longText;
    // Twelve copies of letter 27's meanings make a text far taller than the label.
    for (int i = 0; i < 12; ++i)
        longText += w.Obraz[std::size_t(27)];
    w.lblObraz->setText(longText);
    // Setting text must not grow the label; the text is wrapped inside the fixed rectangle.
    QCOMPARE(w.lblObraz->geometry(), before);
    QVERIFY(w.lblObraz->wordWrap());
    // The text needs more room than the label has: what does not fit is cut off.
    QVERIFY(w.lblObraz->heightForWidth(before.width()) > before.height());
    // The grab, in logical size, equals the label's own size, so nothing is painted past its
    // edges.
    QCOMPARE(w.lblObraz->grab().deviceIndependentSize().toSize(), before.size());
}

void tst_layout::tabOrder()
{
    frmBukv w(quietServices());
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Sends one key to whatever has the focus now and returns where the focus went, so each
    // comparison reads as one step.
    const auto tab = [](Qt::Key key = Qt::Key_Tab) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    // [the key, where the focus goes], from the start on the mode button.
    QCOMPARE(QApplication::focusWidget(), w.cmdAzbIst);
    QCOMPARE(tab(), w.cmdCheck);
    QCOMPARE(tab(), w.imgBukv[0]); // the options are hidden: the grid, at its first letter
    QCOMPARE(tab(Qt::Key_Right), w.imgBukv[1]);
    // Down from letter 1 moves one row, to 1 + 7 = 8, and End then goes to that row's last letter,
    // 7 + 6 = 13.
    QCOMPARE(tab(Qt::Key_Down), w.imgBukv[8]);
    QCOMPARE(tab(Qt::Key_End), w.imgBukv[13]);
    QCOMPARE(tab(), w.cmdAzbIst);
    QCOMPARE(tab(Qt::Key_Space), w.cmdAzbIst); // into the truths: the options are shown
    QCOMPARE(tab(), w.optDirect[0]);           // «Провериться» is disabled
    QCOMPARE(tab(Qt::Key_Right), w.optDirect[1]);
    QVERIFY(w.optDirect[1]->isChecked());
    QCOMPARE(tab(), w.imgBukv[13]); // the focus arriving on a letter is the pointer's
    // In the vertical option with letter 13 focused, the framed letters are its whole column:
    // every i with i % 7 == 6, from 6 to 48 in steps of 7.
    QCOMPARE(testsupport::framedLetters(w), (QList<int>{6, 13, 20, 27, 34, 41, 48}));
    // Backtab leaves the grid at once, back to the checked option, rather than stepping through
    // the letters.
    QCOMPARE(tab(Qt::Key_Backtab), w.optDirect[1]);

    // Pictures and labels never take the focus, but for the letters.
    for (QWidget* control : w.findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(control) &&
            std::find(w.imgBukv.begin(), w.imgBukv.end(), control) == w.imgBukv.end())
            QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void tst_layout::accessKeys_data()
{
    // The access letters typed in turn, and where the window then stands: the mode (truths
    // or not), a question waiting, the chosen option, the focus.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("truths");
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("focus");
    // Alt+И enters the truths and keeps the focus on its button. Alt+П starts a question and moves
    // the focus to the first letter.
    QTest::newRow("Alt+И") << "И" << true << false << 0 << "cmdAzbIst";
    QTest::newRow("Alt+П") << "П" << false << true << 0 << "imgBukv(0)";
    // The option letters В, Д and Г only take effect while the options are shown, that is, after
    // Alt+И.
    QTest::newRow("Alt+И, Alt+В") << "ИВ" << true << false << 1 << "optDirect(1)";
    QTest::newRow("Alt+И, Alt+Д, Alt+Г") << "ИДГ" << true << false << 0 << "optDirect(0)";
    // A key whose control is hidden or disabled changes nothing, and the focus stays on cmdAzbIst.
    QTest::newRow("options hidden: Alt+В") << "В" << false << false << 0 << "cmdAzbIst";
    QTest::newRow("«Провериться» disabled: Alt+И, Alt+П")
        << "ИП" << true << false << 0 << "cmdAzbIst";
    QTest::newRow("buttons hidden: Alt+П, Alt+И") << "ПИ" << false << true << 0 << "imgBukv(0)";
    // Alt+Б after Alt+И is expected to leave the truths again, ending where the window started.
    QTest::newRow("Alt+И, Alt+Б") << "ИБ" << false << false << 0 << "cmdAzbIst";
}

void tst_layout::accessKeys()
{
    QFETCH(QString, keys);
    QFETCH(bool, truths);
    QFETCH(bool, question);
    QFETCH(int, option);
    QFETCH(QString, focus);
    frmBukv w(quietServices());
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Each character is sent as an Alt click to the current focus, with its code as the key and
    // its lower case as the text.
    for (const QChar key : keys)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key.unicode()),
                            QString(key.toLower()), Qt::AltModifier);
    // truths is compared with the negation of AzbIst: the window is in the truths exactly when
    // AzbIst is false.
    QCOMPARE(!w.AzbIst, truths);
    // Check is expected true only in the rows where Alt+П left a question waiting.
    QCOMPARE(w.Check, question);
    QVERIFY(w.optDirect[std::size_t(option)]->isChecked());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void tst_layout::denseScreens()
{
    frmBukv w(quietServices());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Pixmaps are expected at 2× for any ratio above 1 and at 1× otherwise, so a 1.5 screen also
    // gets 2× pictures.
    const qreal ratio = w.devicePixelRatioF();
    // Logical geometry stays; the pictures are as sharp as the screen.
    QCOMPARE(w.size(), QSize(1190, 552));
    for (const Image* picture : {w.imgBukv[0], w.imgBukv[48], w.imgTitle, w.imgChoose}) {
        const QPixmap pixmap = picture->pixmap();
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);
        // deviceIndependentSize divides by the pixmap's ratio, so a 2× pixmap of a 50-pixel letter
        // has 100 pixels but must still measure 50.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), picture->size());
    }
}

void tst_layout::screenReaders()
{
    frmBukv w(quietServices());
    // A letter's accessible description carries the same number text as its tooltip; letter 24 has
    // no number and so no description.
    QCOMPARE(w.imgBukv[0]->accessibleName(), QStringLiteral("Азъ"));
    QCOMPARE(w.imgBukv[0]->accessibleDescription(), QStringLiteral("Число: 1"));
    QCOMPARE(w.imgBukv[24]->accessibleName(), QStringLiteral("Ȣкъ"));
    QVERIFY(w.imgBukv[24]->accessibleDescription().isEmpty());
    QCOMPARE(w.imgTitle->accessibleName(), QStringLiteral("Древлесловенская Буквица"));
    QCOMPARE(w.imgChoose->accessibleName(), QStringLiteral("Выберите буквицу, чтобы узнать о ней"));
    QCOMPARE(w.imgChoose2->accessibleName(),
             QStringLiteral("Выберите буквицу, отвечающую образу:"));
    QCOMPARE(w.imgChoose3->accessibleName(), QStringLiteral("Выберите Азбучную Истину"));
    // Only containment is checked here, so picture 40's accessible name may hold more than that
    // text.
    QVERIFY(w.imgWhat[40]->accessibleName().contains(QStringLiteral("Єнъ (е-носов.)")));
}

// Which arrangement a page gets, and at what scale: always the whole window, never larger
// than its own size in the desktop's arrangement.
void tst_layout::pageFit_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<qreal>("scale");
    // Desktop rows scale by the smaller of page width over 1190 and page height over 552, capped
    // at 1. For example, 844 × 390 gives min(0.709, 0.7065) = 390 / 552, and 320 × 240 gives
    // min(0.269, 0.435) = 320 / 1190.
    QTest::newRow("desktop browser") << QSizeF(1280, 720) << false << 1.0;
    QTest::newRow("the window's own size") << QSizeF(1190, 552) << false << 1.0;
    // A page at least as wide as the window stays in the desktop arrangement at full size, however
    // tall it is.
    QTest::newRow("tall, but as wide as the window") << QSizeF(1300, 1400) << false << 1.0;
    QTest::newRow("phone on its side") << QSizeF(844, 390) << false << 390.0 / 552;
    QTest::newRow("tablet on its side") << QSizeF(1180, 820) << false << 1180.0 / 1190;
    QTest::newRow("square") << QSizeF(600, 600) << false << 600.0 / 1190;
    QTest::newRow("too small for anything") << QSizeF(320, 240) << false << 320.0 / 1190;
    // Upright rows scale by the page height over 957. The upright tablet gets 1180 / 957, about
    // 1.23.
    QTest::newRow("phone upright") << QSizeF(390, 844) << true << 844.0 / 957;
    QTest::newRow("narrow phone upright") << QSizeF(360, 800) << true << 800.0 / 957;
    QTest::newRow("tablet upright") << QSizeF(820, 1180) << true << 1180.0 / 957;
}

void tst_layout::pageFit()
{
    QFETCH(QSizeF, page);
    QFETCH(bool, portrait);
    QFETCH(qreal, scale);
    // fitToPage chooses both the arrangement and the scale from the page size alone.
    const PageFit fit = fitToPage(page);
    QCOMPARE(fit.arrangement == Arrangement::Portrait, portrait);
    QCOMPARE(fit.scale, scale);
    // The drawn size is the arrangement's layout size times the scale.
    const QSizeF drawn = QSizeF(layoutSize(fit.arrangement)) * fit.scale;
    // 1e-9 absorbs rounding in that product. Below, a portrait letter is 50 pixels, so for the
    // upright phone 50 × 844 / 957 ≈ 44.1 clears 44.
    QVERIFY(drawn.width() <= page.width() + 1e-9 && drawn.height() <= page.height() + 1e-9);
    // A letter on a phone held upright is at least 44 CSS pixels square.
    if (QTest::currentDataTag() == QByteArray("phone upright"))
        QVERIFY(50 * fit.scale >= 44);
}

// The portrait arrangement: everything inside the window, nothing on top of anything else,
// the grid at full width, the pictures smaller and still sharp.
void tst_layout::portrait()
{
    frmBukv w(quietServices());
    // The window is arranged before it is shown, so it appears in portrait from the start. Name
    // picture 44, the one whose bottom meets the banner's on the desktop, is shown so that its
    // pixmap can be checked too.
    w.arrange(Arrangement::Portrait);
    w.imgWhat[44]->show();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect window(QPoint(), layoutSize(Arrangement::Portrait));
    QCOMPARE(w.size(), window.size());
    QVERIFY(window.width() < window.height());

    const QRect grid = w.imgBukv[0]->geometry().united(w.imgBukv[48]->geometry());
    // Seven 50-pixel letters with six 6-pixel gaps give 7 × 50 + 6 × 6 = 386, and the margins left
    // and right must be equal.
    QCOMPARE(grid.size(), QSize(386, 386));
    QCOMPARE(window.width() - grid.width(), 2 * grid.left());
    QVERIFY(w.Shape1->geometry().contains(grid));
    for (int i = 0; i < LetterCount; ++i)
        QCOMPARE(w.imgBukv[std::size_t(i)]->geometry(),
                 QRect(grid.left() + 56 * (i % 7), grid.top() + 56 * (i / 7), 50, 50));

    // Top to bottom, each clear of the next.
    const QRect banner = w.imgChoose->geometry();
    // Listed top to bottom: each control's bottom must lie above the next one's top.
    const QList<QWidget*> column{w.imgTitle,     w.lblNum,   w.Shape1,   w.imgChoose,
                                 w.optDirect[0], w.lblObraz, w.cmdAzbIst};
    for (qsizetype i = 0; i + 1 < column.size(); ++i)
        QVERIFY2(column[i]->geometry().bottom() < column[i + 1]->geometry().top(),
                 qPrintable(column[i]->objectName()));
    // Only direct children are checked, and the two mix lists are exempt from lying inside the
    // window.
    for (const QWidget* control : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != w.lstMix && control != w.lstMix2)
            QVERIFY2(window.contains(control->geometry()), qPrintable(control->objectName()));
    QVERIFY(!w.cmdAzbIst->geometry().intersects(w.cmdCheck->geometry()));
    for (int k = 0; k + 1 < 3; ++k)
        QVERIFY(!w.optDirect[std::size_t(k)]->geometry().intersects(
            w.optDirect[std::size_t(k + 1)]->geometry()));
    // Alternates share one place: the truths label over the meanings label, and all three banners
    // in one rectangle.
    QCOMPARE(w.lblAzbIst->geometry(), w.lblObraz->geometry());
    QCOMPARE(w.imgChoose2->geometry(), banner);
    QCOMPARE(w.imgChoose3->geometry(), banner);

    // Pictures drawn smaller, each at the share of its size the title has, from enough pixels.
    const qreal share = qreal(w.imgTitle->width()) / QImage(w.imgTitle->picture()).width();
    QCOMPARE(w.imgTitle->width(), grid.width());
    // share is the title's drawn width over its image's width. Every name picture must be scaled
    // by that same share, rounded by toSize, and still fit in the banner.
    for (int i = 0; i < LetterCount; ++i) {
        const Image* name = w.imgWhat[std::size_t(i)];
        QCOMPARE(name->geometry().size(),
                 (QSizeF(QImage(name->picture()).size()) * share).toSize());
        QVERIFY(banner.contains(name->geometry()));
    }
    // Unlike the desktop's choice of 1× or 2×, portrait pictures must be rendered at the screen's
    // exact ratio, with a pixel size of logical size times ratio.
    const qreal ratio = w.devicePixelRatioF();
    for (const Image* picture : {w.imgTitle, w.imgChoose, w.imgWhat[44]}) {
        const QPixmap pixmap = picture->pixmap();
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), (QSizeF(picture->size()) * ratio).toSize());
    }
    w.hide();
}

// The texts upright are as large as on the desktop: the captions fit their buttons, and the
// longest meanings and every sentence of the truths fit the text area whole.
void tst_layout::portraitTextsFit()
{
    frmBukv w(quietServices());
    w.arrange(Arrangement::Portrait);
    // cmdAzbIst is tried with both captions it can show, and each caption's size hint must be no
    // wider than its button.
    const QList<std::pair<QPushButton*, QString>> captions{
        {w.cmdAzbIst, QStringLiteral("К Азбучным &Истинам")},
        {w.cmdAzbIst, QStringLiteral("Назад к &Буквице")},
        {w.cmdCheck, QStringLiteral("&Провериться")}};
    for (const auto& [button, caption] : captions) {
        button->setText(caption);
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(caption));
    }
    // The text area is the label's contents rectangle; each text is laid out word-wrapped in it
    // and must not exceed its height.
    const QFontMetrics metrics(w.lblObraz->font());
    const QRect area(QPoint(), w.lblObraz->contentsRect().size());
    QStringList texts;
    // Every meaning and every truths sentence is measured, so a longer table entry fails here.
    for (int i = 0; i < LetterCount; ++i)
        texts << toQString(meanings(i));
    for (const znakovit::AzbIstLine& line : znakovit::AzbIstLines)
        texts << toQString(line.sentence);
    for (const QString& text : texts)
        QVERIFY2(metrics.boundingRect(area, Qt::TextWordWrap, text).height() <= area.height(),
                 qPrintable(text));
}

// A turn of the device arranges the window anew and keeps all it shows; turned back, every
// control stands where the desktop's arrangement has it.
void tst_layout::turnKeepsWhatIsShown_data()
{
    // activity chooses what the window shows before the turn: 0 a studied letter, 1 a question
    // waiting after cmdCheck, 2 the truths with the vertical option and the pointer over letter
    // 30.
    QTest::addColumn<int>("activity");
    QTest::newRow("a studied letter") << 0;
    QTest::newRow("a waiting question") << 1;
    QTest::newRow("a line of the truths") << 2;
}

void tst_layout::turnKeepsWhatIsShown()
{
    QFETCH(int, activity);
    testsupport::Rig rig;
    // Unscripted, so any numbers the clicks draw come from the rig's source instead of a queued
    // script.
    rig.scripted = false;
    frmBukv& w = rig.w;
    // fresh is an untouched second window whose geometry is the desktop arrangement to return to.
    frmBukv fresh(quietServices());
    w.imgBukv_Click(12);
    if (activity == 1)
        w.cmdCheck_Click();
    if (activity == 2) {
        w.cmdAzbIst_Click();
        w.optDirect[1]->setChecked(true);
        w.imgBukv_MouseMove(30);
    }
    // Look records what the window shows; it must be equal after turning to portrait and again
    // after turning back.
    const testsupport::Look before = testsupport::Look::of(w);
    w.arrange(Arrangement::Portrait);
    COMPARE_LOOK(testsupport::Look::of(w), before);
    w.arrange(Arrangement::Desktop);
    COMPARE_LOOK(testsupport::Look::of(w), before);
    QCOMPARE(w.size(), fresh.size());
    // Every direct child of the fresh window must have a namesake in w with the same geometry.
    for (const QWidget* control : fresh.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* same = w.findChild<QWidget*>(control->objectName());
        QVERIFY(same);
        QCOMPARE(same->geometry(), control->geometry());
    }
    // Back on the desktop, every name picture must be at scale 1 again.
    for (const Image* name : w.imgWhat)
        QCOMPARE(name->pictureScale(), 1.0);
}

// Generates main(), which creates the QApplication and runs tst_layout's slots.
QTEST_MAIN(tst_layout)
#include "tst_layout.moc"
