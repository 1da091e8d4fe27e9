// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/formbase.h"

#include "logic/frmbukv.h"
#include "window/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPalette>
#include <QRadioButton>

#include <optional>

FormBase::FormBase(QWidget* parent) : QWidget(parent) {}

void FormBase::setBackColor(std::uint32_t bgr)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(bgr));
    setPalette(colours);
}

// The form decides where the focus goes (its Tab round): Qt's own move, as when a control
// with the focus is hidden, waits for it.
bool FormBase::focusNextPrevChild(bool)
{
    return true;
}

namespace {

using znakovit::Press;

// The key as the form names it, if it is one of the window's.
std::optional<Press> pressOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    switch (key.key()) {
    case Qt::Key_Backtab:
        return Press::BackTab;
    case Qt::Key_Tab:
        return shift ? Press::BackTab : Press::Tab;
    case Qt::Key_Space:
        return Press::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Press::Enter;
    case Qt::Key_Left:
        return Press::Left;
    case Qt::Key_Right:
        return Press::Right;
    case Qt::Key_Up:
        return Press::Up;
    case Qt::Key_Down:
        return Press::Down;
    case Qt::Key_Home:
        return Press::Home;
    case Qt::Key_End:
        return Press::End;
    default:
        return std::nullopt;
    }
}

} // namespace

bool FormBase::eventFilter(QObject* watched, QEvent* event)
{
    auto& form = static_cast<frmBukv&>(*this);
    if (event->type() == QEvent::Shortcut) {
        // Alt with a caption's underlined letter: the form presses what it names.
        const QString caption = static_cast<QAbstractButton*>(watched)->text();
        const auto at = caption.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < caption.size())
            form.take({Press::AccessKey, -1, caption[at + 1].toLower().unicode()});
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return pressOf(*key).has_value();
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<Press> press = pressOf(*key);
    if (!press)
        return false;
    // A held key acts once; the arrows go on moving.
    if (!key->isAutoRepeat() || (*press != Press::Space && *press != Press::Enter))
        form.take({*press});
    return true;
}
