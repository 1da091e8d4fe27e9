// SPDX-License-Identifier: GPL-3.0-or-later
// Real mouse and touch events on the shown window (tst_walk makes long random runs of them).
#include "testsupport.h"

#include <QApplication>
#include <QDeadlineTimer>

using namespace testsupport;

class tst_Events : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void clickReachesHandler_data();
    void clickReachesHandler();
    void moveReachesHandler_data();
    void moveReachesHandler();
    void fingerDrawsTheLines_data();
    void fingerDrawsTheLines();
    void tapIsAClick();
    void otherFingersOnlyTap_data();
    void otherFingersOnlyTap();

private:
    const std::unique_ptr<QPointingDevice> touchScreen{QTest::createTouchDevice()};
};

namespace {

bool show(frmBukv& w)
{
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Moves the pointer onto the middle of the control. QTest moves the system's pointer, and
// where the system reports the move later (Windows), waits until the control has it, so
// that what follows sees the window as the user would. False when it never arrives.
bool pointAt(QWidget* target)
{
    QTest::mouseMove(target);
    const QDeadlineTimer deadline(5000);
    while (!target->underMouse() && !deadline.hasExpired())
        QTest::qWait(1);
    return target->underMouse();
}

QPoint centreOf(const QWidget* control)
{
    return control->geometry().center();
}

} // namespace

void tst_Events::cleanup()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->metaObject()->className()));
}

void tst_Events::clickReachesHandler_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("number");
    QTest::newRow("letter 0") << 0 << QStringLiteral("Число: 1");
    QTest::newRow("letter 24") << 24 << QString();
    QTest::newRow("letter 48") << 48 << QString();
}

void tst_Events::clickReachesHandler()
{
    QFETCH(int, letter);
    QFETCH(QString, number);

    Rig rig;
    rig.script(drawsInOrder(int(itemsOf(rig.w.Obraz[std::size_t(letter)]).size())));
    QVERIFY(show(rig.w));

    QTest::mouseClick(rig.w.imgBukv[std::size_t(letter)], Qt::LeftButton);
    QCOMPARE(framedLetters(rig.w), QList<int>{letter});
    QCOMPARE(rig.w.Last, letter);
    QCOMPARE(rig.w.lblNum->text(), number);
    QCOMPARE(rig.w.lblObraz->text(), inStoredOrder(rig.w.Obraz[std::size_t(letter)]));
}

// The mode button and the options are clicked as the user would, so the option group's
// selection moves before the handler runs.
void tst_Events::moveReachesHandler_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QList<int>>("framed");
    QTest::newRow("rows, letter 10") << 0 << 10 << QList<int>{7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("columns, letter 10") << 1 << 10 << QList<int>{3, 10, 17, 24, 31, 38, 45};
    QTest::newRow("diagonals, letter 42") << 2 << 42 << QList<int>{6, 12, 18, 24, 30, 36, 42};
}

void tst_Events::moveReachesHandler()
{
    QFETCH(int, option);
    QFETCH(int, letter);
    QFETCH(QList<int>, framed);

    Rig rig;
    QVERIFY(show(rig.w));
    // The pointer comes from the buttons: a move to where it already rests sends no event.
    QVERIFY(pointAt(rig.w.cmdAzbIst));
    QTest::mouseClick(rig.w.cmdAzbIst, Qt::LeftButton);
    QVERIFY(!rig.w.AzbIst);
    QVERIFY(pointAt(rig.w.optDirect[std::size_t(option)]));
    QTest::mouseClick(rig.w.optDirect[std::size_t(option)], Qt::LeftButton);
    QVERIFY(rig.w.optDirect[std::size_t(option)]->isChecked());

    QVERIFY(pointAt(rig.w.imgBukv[std::size_t(letter)]));
    QCOMPARE(framedLetters(rig.w), framed);
}

// A finger drawn over the grid in the alphabet truths frames the line through each letter it
// reaches, as the pointer does, although the letter first touched holds the touch; lifted
// after the drag, it clicks nothing.
void tst_Events::fingerDrawsTheLines_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QList<int>>("lines"); // the row, column or diagonal framed at each letter
    QTest::newRow("rows, down a column") << 0 << QList<int>{3, 10, 17} << QList<int>{0, 1, 2};
    QTest::newRow("columns, along a row") << 1 << QList<int>{21, 22, 23} << QList<int>{7, 8, 9};
    QTest::newRow("diagonals, main then anti")
        << 2 << QList<int>{0, 8, 12} << QList<int>{14, 14, 15};
}

void tst_Events::fingerDrawsTheLines()
{
    QFETCH(int, option);
    QFETCH(QList<int>, path);
    QFETCH(QList<int>, lines);

    Rig rig;
    rig.scripted = false;
    QVERIFY(show(rig.w));
    QTest::mouseClick(rig.w.cmdAzbIst, Qt::LeftButton);
    QTest::mouseClick(rig.w.optDirect[std::size_t(option)], Qt::LeftButton);
    QCOMPARE(rig.w.AzbIst, false);
    int clicks = 0;
    for (Image* letter : rig.w.imgBukv)
        connect(letter, &Image::Click, this, [&clicks] { ++clicks; });

    for (qsizetype step = 0; step < path.size(); ++step) {
        const QPoint at = centreOf(rig.w.imgBukv[std::size_t(path[step])]);
        if (step == 0)
            QTest::touchEvent(&rig.w, touchScreen.get()).press(0, at, &rig.w);
        else
            QTest::touchEvent(&rig.w, touchScreen.get()).move(0, at, &rig.w);
        const znakovit::AzbIstLine& line = znakovit::AzbIstLines[std::size_t(lines[step])];
        QCOMPARE(framedLetters(rig.w), membersOf(line));
        QCOMPARE(rig.w.lblAzbIst->text(), toQString(line.sentence));
    }
    QTest::touchEvent(&rig.w, touchScreen.get())
        .release(0, centreOf(rig.w.imgBukv[std::size_t(path.last())]), &rig.w);
    QCOMPARE(clicks, 0);
    QCOMPARE(framedLetters(rig.w), membersOf(znakovit::AzbIstLines[std::size_t(lines.last())]));
}

// A tap studies the letter as a click does; a finger drawn to another letter and lifted there
// studies neither.
void tst_Events::tapIsAClick()
{
    Rig rig;
    rig.scripted = false;
    QVERIFY(show(rig.w));
    const QPoint five = centreOf(rig.w.imgBukv[5]), six = centreOf(rig.w.imgBukv[6]);
    QTest::touchEvent(&rig.w, touchScreen.get()).press(0, five, &rig.w);
    QTest::touchEvent(&rig.w, touchScreen.get()).release(0, five, &rig.w);
    QCOMPARE(framedLetters(rig.w), QList<int>{5});
    QCOMPARE(namesShown(rig.w), QList<int>{5});
    QCOMPARE(rig.w.lblNum->text(), toQString(rig.w.imgBukv[5]->toolTip()));

    QTest::touchEvent(&rig.w, touchScreen.get()).press(0, five, &rig.w);
    QTest::touchEvent(&rig.w, touchScreen.get()).move(0, six, &rig.w);
    QTest::touchEvent(&rig.w, touchScreen.get()).release(0, six, &rig.w);
    QCOMPARE(framedLetters(rig.w), QList<int>{5});
    QCOMPARE(rig.w.Last, 5);

    // Drawn away and back to the letter it came down on, a finger clicks nothing either: the
    // first finger, and one beside a resting thumb (on letter 40).
    const QPoint forty = centreOf(rig.w.imgBukv[40]);
    for (const int finger : {0, 1}) {
        const auto fingers = [&] {
            QTest::QTouchEventWidgetSequence sequence =
                QTest::touchEvent(&rig.w, touchScreen.get());
            if (finger == 1)
                sequence.stationary(0);
            return sequence;
        };
        if (finger == 1)
            QTest::touchEvent(&rig.w, touchScreen.get()).press(0, forty, &rig.w);
        fingers().press(finger, six, &rig.w);
        fingers().move(finger, five, &rig.w);
        fingers().move(finger, six, &rig.w);
        fingers().release(finger, six, &rig.w);
        QCOMPARE(framedLetters(rig.w), QList<int>{5});
    }
    QTest::touchEvent(&rig.w, touchScreen.get()).release(0, forty, &rig.w);
}

// While one finger rests on the letters, a second one draws nothing as it brushes the grid,
// but its tap is a click: it answers a question. The next finger to come down once the
// first has lifted draws again.
void tst_Events::otherFingersOnlyTap_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("truths, a second finger drawn over row 4") << false;
    QTest::newRow("question, a second finger taps letter 20 and answers") << true;
}

void tst_Events::otherFingersOnlyTap()
{
    QFETCH(bool, question);

    Rig rig;
    rig.scripted = false;
    QVERIFY(show(rig.w));
    if (question)
        rig.w.cmdCheck_Click();
    else
        QTest::mouseClick(rig.w.cmdAzbIst, Qt::LeftButton);
    const auto at = [&](int letter) { return centreOf(rig.w.imgBukv[std::size_t(letter)]); };
    const auto fingers = [&] { return QTest::touchEvent(&rig.w, touchScreen.get()); };

    fingers().press(0, at(10), &rig.w);
    const QList<int> resting = framedLetters(rig.w);
    fingers().stationary(0).press(1, question ? at(20) : at(30), &rig.w);
    if (!question)
        fingers().stationary(0).move(1, at(31), &rig.w);
    fingers().stationary(0).release(1, question ? at(20) : at(31), &rig.w);
    QCOMPARE(rig.boxes.size(), question ? 1 : 0);
    QCOMPARE(rig.w.Check, false);
    if (!question)
        QCOMPARE(framedLetters(rig.w), resting);

    // The first finger lifted, the next one to come down is followed.
    fingers().release(0, at(10), &rig.w);
    fingers().press(2, at(17), &rig.w);
    fingers().release(2, at(17), &rig.w);
    if (question) {
        QCOMPARE(rig.boxes.size(), 1); // letter 20 answered; 10, then 17 studied
        QCOMPARE(framedLetters(rig.w), QList<int>{17});
    } else {
        QCOMPARE(framedLetters(rig.w), membersOf(znakovit::AzbIstLines[2]));
    }
}

// At least 20 000 events, as a person makes them: the pointer moves onto a letter before
// clicking it unless it already rests there, and onto a button or option before clicking
// it, which happens only while that control is shown and enabled. The window's draws and
// the choice of events come from one seeded source; the message box only records its text,
// standing for one that waits until it is dismissed.
QTEST_MAIN(tst_Events)
#include "tst_events.moc"
