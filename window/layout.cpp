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

// Puts every control where the window's arrangement has it. Only places and the pictures'
// drawn sizes change: what each control shows stays, and so does the state of the window.
void placeControls(frmBukv& w)
{
    const Arrangement arrangement = w.arrangement();
    forEachControl([&](const Control& control, int i) {
        if (control.name == "imgBukv" || control.name == "imgWhat")
            return;
        const QString name = objectNameOf(control, i);
        if (auto* widget = w.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
            widget->setGeometry(pixelsOf(placeOf(arrangement, name.toStdString())));
    });
    const qreal scale = pictureScale(arrangement);
    for (Image* picture : {w.imgTitle, w.imgChoose, w.imgChoose2, w.imgChoose3})
        picture->setPictureScale(scale);
    const QRect origin = pixelsOf(nameOrigin(arrangement));
    for (int i = 0; i < LetterCount; ++i) {
        w.imgBukv[std::size_t(i)]->setGeometry(pixelsOf(letterPlace(arrangement, i)));
        Image* name = w.imgWhat[std::size_t(i)];
        name->setPictureScale(scale);
        const QSize size = name->pictureSize();
        name->setGeometry(
            QRect(origin.topLeft(), size.isValid() ? (QSizeF(size) * scale).toSize() : QSize()));
    }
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

    directions_ = new QButtonGroup(this);
    // From the back to the front: each control lies in front of those made before it.
    forEachControl([this](const Control& control, int i) {
        QWidget* made = nullptr;
        switch (control.kind) {
        case Kind::Image: {
            auto* image = new Image(i, this);
            image->setPicture(picturePath(control.picture, i));
            if (control.name == "imgBukv") {
                image->setToolTip(toQString(toolTipText(i)));
                image->setAccessibleName(toQString(Letters[std::size_t(i)].name));
                image->setAccessibleDescription(toQString(toolTipText(i)));
            } else {
                image->setAccessibleName(
                    toQString(control.name == "imgWhat" ? nameText(i) : control.text));
            }
            adopt(control.name, i, image);
            made = image;
            break;
        }
        case Kind::Label: {
            auto* label = new Label(this);
            label->setFont(fontOf(control.font));
            label->setForeColor(control.colour);
            adopt(control.name, i, label);
            made = label;
            break;
        }
        case Kind::CommandButton: {
            auto* button = new CommandButton(toQString(control.text), this);
            button->setFont(fontOf(control.font));
            button->setToolTip(control.toolTip);
            button->setAutoDefault(false);
            adopt(control.name, i, button);
            made = button;
            break;
        }
        case Kind::ListBox: {
            auto* list = new ListBox(this);
            list->setSortingEnabled(false);
            list->setFocusPolicy(Qt::NoFocus);
            adopt(control.name, i, list);
            made = list;
            break;
        }
        case Kind::OptionButton: {
            auto* option = new OptionButton(toQString(control.text), this);
            option->setFont(fontOf(control.font));
            directions_->addButton(option, i);
            adopt(control.name, i, option);
            made = option;
            break;
        }
        case Kind::Shape: {
            auto* shape = new Shape(control.colour, ShapeBorderWidth, this);
            adopt(control.name, i, shape);
            made = shape;
            break;
        }
        }
        made->setObjectName(objectNameOf(control, i));
        if (!control.shown)
            made->hide();
    });
    optDirect[0]->setChecked(true);
    placeControls(*this);

    // Every input reaches the form through take(). The keyboard's focus is the form's: the
    // controls take it from the keyboard only, never from a click, as on the page.
    for (Image* letter : imgBukv) {
        letter->setFocusPolicy(Qt::TabFocus);
        letter->installEventFilter(this);
        connect(letter, &Image::Click, this, [this](int i) { take({Press::Click, i}); });
        connect(letter, &Image::MouseMove, this, [this](int i) { take({Press::Hover, i}); });
        connect(letter, &Image::FocusedFromOutside, this, [this](int i) {
            take({Press::Focus, i});
        });
    }
    for (QAbstractButton* button : directions_->buttons())
        button->installEventFilter(this);
    for (CommandButton* button : {cmdAzbIst, cmdCheck}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    for (QAbstractButton* option : directions_->buttons())
        option->setFocusPolicy(Qt::TabFocus);
    connect(cmdCheck, &QPushButton::clicked, this, [this] { take({Press::Check}); });
    connect(cmdAzbIst, &QPushButton::clicked, this, [this] { take({Press::AzbIst}); });
    connect(directions_, &QButtonGroup::idClicked, this, [this](int k) {
        take({Press::Option, k});
    });
    cmdAzbIst->setFocus();
    new TouchOnLetters(this);
}

void frmBukv::showFocus()
{
    QWidget* to = nullptr;
    switch (focus_.stop) {
    case Stop::AzbIst:
        to = cmdAzbIst;
        break;
    case Stop::Check:
        to = cmdCheck;
        break;
    case Stop::Options:
        to = optDirect[std::size_t(focus_.index)];
        break;
    case Stop::Grid:
        to = imgBukv[std::size_t(focus_.index)];
        break;
    case Stop::Box:
        return;
    }
    if (focusWidget() != to) {
        showingFocus = true;
        to->setFocus(Qt::OtherFocusReason);
        showingFocus = false;
    }
}

void FormBase::arrange(Arrangement arrangement)
{
    arrangement_ = arrangement;
    // The desktop's form is the only FormBase.
    placeControls(static_cast<frmBukv&>(*this));
    resizeLayout(this, layoutSize(arrangement));
}
