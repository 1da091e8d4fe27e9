// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/formbase.h"

#include "window/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPalette>
#include <QRadioButton>

FormBase::FormBase(QWidget* parent) : QWidget(parent) {}

void FormBase::setBackColor(std::uint32_t bgr)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(bgr));
    setPalette(colours);
}

// Tab goes round the buttons and the option group, which it enters at its selected option;
// the arrow keys move within the group.
bool FormBase::focusNextPrevChild(bool next)
{
    QList<QWidget*> stops;
    QList<QAbstractButton*> candidates = tabButtons_;
    if (directions_)
        candidates << directions_->checkedButton();
    for (QWidget* stop : candidates)
        if (stop && stop->isVisibleTo(this) && stop->isEnabled())
            stops << stop;
    if (stops.isEmpty())
        return false;
    QWidget* current = focusWidget();
    if (directions_ && qobject_cast<QRadioButton*>(current))
        current = directions_->checkedButton();
    const auto count = stops.size();
    const auto at = stops.indexOf(current);
    const auto target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
