// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's face of the window: makes its controls from the layout as Qt widgets, stands
// them where the arrangement in force has them, and has the user's events reach the handlers.
#include "logic/frmbukv.h"

#include "window/accessibility.h"
#include "window/arrangement.h"
#include "window/desktop.h"
#include "window/placement.h"
#include "window/touch.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QIcon>

namespace {

using namespace znakovit;

QRect pixelsOf(const Rect& r)
{
    return toPixels(r.left, r.top, r.width, r.height);
}

// The first of the faces that is installed, asked for alone: with a missing face first, or
// with more than one, Qt has fontconfig sort every installed font to find fallbacks.
QFont fontOf(const Font& wanted)
{
    const QStringList families{toQString(wanted.family), toQString(wanted.twin)};
    const QStringList installed = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
    QFont font;
    font.setFamilies(found != families.end() ? QStringList{*found} : families);
    font.setPointSizeF(wanted.points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QString picturePath(std::string_view stem, int index)
{
    const QString name = QString::fromLatin1(stem.data(), qsizetype(stem.size()));
    if (index < 0)
        return QStringLiteral(":/pictures/%1.png").arg(name);
    return QStringLiteral(":/pictures/%1_%2.png").arg(name).arg(index, 2, 10, QLatin1Char('0'));
}

QString objectNameOf(const Control& control, int index)
{
    return QString::fromStdString(controlName(control.name, index));
}

} // namespace

void frmBukv::createControls()
{
    installAccessibility();
    setObjectName(QStringLiteral("frmBukv"));
    setWindowTitle(toQString(Caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The window keeps its own light colours, which its pictures and text colours are drawn for.
    setPalette(lightPalette());
    QIcon icon;
    // Sizes a title bar or task bar asks for; each is decoded here, so the larger ones are
    // left to the desktop's own icon theme.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(readPng(QStringLiteral(":/pictures/icon_%1.png").arg(size)));
    setWindowIcon(icon);
    placeWindow(this, layoutSize(Arrangement::Desktop));

    // Single controls by name; the arrays' members are kept by index below.
    const std::pair<std::string_view, Image**> pictures[] = {{"imgTitle", &imgTitle},
                                                             {"imgChoose", &imgChoose},
                                                             {"imgChoose2", &imgChoose2},
                                                             {"imgChoose3", &imgChoose3}};
    const std::pair<std::string_view, Label**> labels[] = {
        {"lblNum", &lblNum}, {"lblObraz", &lblObraz}, {"lblAzbIst", &lblAzbIst}};
    const std::pair<std::string_view, CommandButton**> buttons[] = {{"cmdAzbIst", &cmdAzbIst},
                                                                    {"cmdCheck", &cmdCheck}};
    const std::pair<std::string_view, ListBox**> lists[] = {{"lstMix", &lstMix},
                                                            {"lstMix2", &lstMix2}};
    const auto slot = [](const auto& table, std::string_view name) {
        for (const auto& [key, field] : table)
            if (key == name)
                return field;
        return decltype(table[0].second)(nullptr);
    };

    directions_ = new QButtonGroup(this);
    // From the back to the front: each control lies in front of those made before it.
    for (const Control& control : controlsBackToFront()) {
        const bool array = control.first >= 0;
        for (int i = control.first; i <= (array ? control.last : -1); ++i) {
            QWidget* made = nullptr;
            switch (control.kind) {
            case Kind::Image: {
                auto* image = new Image(i, this);
                image->setPicture(picturePath(control.picture, i));
                if (control.name == "imgBukv") {
                    image->setToolTip(toQString(toolTipText(i)));
                    image->setAccessibleName(toQString(Letters[std::size_t(i)].name));
                    image->setAccessibleDescription(toQString(toolTipText(i)));
                    imgBukv[std::size_t(i)] = image;
                } else if (control.name == "imgWhat") {
                    image->setAccessibleName(toQString(nameText(i)));
                    imgWhat[std::size_t(i)] = image;
                } else {
                    image->setAccessibleName(toQString(control.text));
                    *slot(pictures, control.name) = image;
                }
                made = image;
                break;
            }
            case Kind::Label: {
                auto* label = new Label(this);
                label->setFont(fontOf(control.font));
                label->setForeColor(control.colour);
                *slot(labels, control.name) = label;
                made = label;
                break;
            }
            case Kind::CommandButton: {
                auto* button = new CommandButton(toQString(control.text), this);
                button->setFont(fontOf(control.font));
                button->setToolTip(control.toolTip);
                button->setAutoDefault(false);
                *slot(buttons, control.name) = button;
                made = button;
                break;
            }
            case Kind::ListBox: {
                auto* list = new ListBox(this);
                list->setSortingEnabled(false);
                list->setFocusPolicy(Qt::NoFocus);
                *slot(lists, control.name) = list;
                made = list;
                break;
            }
            case Kind::OptionButton: {
                auto* option = new OptionButton(toQString(control.text), this);
                option->setFont(fontOf(control.font));
                directions_->addButton(option, i);
                optDirect[std::size_t(i)] = option;
                made = option;
                break;
            }
            case Kind::Shape:
                Shape1 = new Shape(control.colour, ShapeBorderWidth, this);
                made = Shape1;
                break;
            }
            made->setObjectName(objectNameOf(control, i));
            if (!control.shown)
                made->hide();
        }
    }
    optDirect[0]->setChecked(true);
    placeControls();

    tabButtons_ = {cmdAzbIst, cmdCheck};
    setTabOrder(cmdAzbIst, cmdCheck);
    setTabOrder(cmdCheck, optDirect[0]);
    setTabOrder(optDirect[0], optDirect[1]);
    setTabOrder(optDirect[1], optDirect[2]);
    cmdAzbIst->setFocus();

    for (Image* letter : imgBukv) {
        connect(letter, &Image::Click, this, &frmBukv::imgBukv_Click);
        connect(letter, &Image::MouseMove, this, &frmBukv::imgBukv_MouseMove);
    }
    connect(cmdCheck, &QPushButton::clicked, this, &frmBukv::cmdCheck_Click);
    connect(cmdAzbIst, &QPushButton::clicked, this, &frmBukv::cmdAzbIst_Click);
    connect(directions_, &QButtonGroup::idClicked, this, &frmBukv::optDirect_Click);
    new TouchOnLetters(this);
}

// Puts every control where the arrangement in force has it. Only places and the pictures'
// drawn sizes change: what each control shows stays, and so does the state of the window.
void frmBukv::placeControls()
{
    for (const Control& control : controlsBackToFront()) {
        if (control.name == "imgBukv" || control.name == "imgWhat")
            continue;
        const QString name = objectNameOf(control, control.first);
        if (auto* widget = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            widget->setGeometry(pixelsOf(placeOf(arrangement_, name.toStdString())));
    }
    const qreal scale = pictureScale(arrangement_);
    for (Image* picture : {imgTitle, imgChoose, imgChoose2, imgChoose3})
        picture->setPictureScale(scale);
    const QRect origin = pixelsOf(nameOrigin(arrangement_));
    for (int i = 0; i < LetterCount; ++i) {
        imgBukv[std::size_t(i)]->setGeometry(pixelsOf(letterPlace(arrangement_, i)));
        Image* name = imgWhat[std::size_t(i)];
        name->setPictureScale(scale);
        const QSize size = name->pictureSize();
        name->setGeometry(
            QRect(origin.topLeft(), size.isValid() ? (QSizeF(size) * scale).toSize() : QSize()));
    }
}

void frmBukv::arrange(Arrangement arrangement)
{
    arrangement_ = arrangement;
    placeControls();
    resizeLayout(this, layoutSize(arrangement));
}
