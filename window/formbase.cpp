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
#include <utility>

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
    if (key.key() == Qt::Key_Tab && key.modifiers() & Qt::ShiftModifier)
        return Press::BackTab;
    static constexpr std::pair<int, Press> Keys[] = {
        {Qt::Key_Backtab, Press::BackTab}, {Qt::Key_Tab, Press::Tab},
        {Qt::Key_Space, Press::Space},     {Qt::Key_Return, Press::Enter},
        {Qt::Key_Enter, Press::Enter},     {Qt::Key_Left, Press::Left},
        {Qt::Key_Right, Press::Right},     {Qt::Key_Up, Press::Up},
        {Qt::Key_Down, Press::Down},       {Qt::Key_Home, Press::Home},
        {Qt::Key_End, Press::End}};
    for (const auto& [code, press] : Keys)
        if (key.key() == code)
            return press;
    return std::nullopt;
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
