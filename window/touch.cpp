// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/touch.h"

#include "logic/frmbukv.h"

#include <QApplication>
#include <QTouchEvent>

// Each letter takes touch events itself and is filtered here; the window is filtered as well, only
// so that losing activation drops every finger being followed.
TouchOnLetters::TouchOnLetters(frmBukv* window) : QObject(window), window_(window)
{
    for (Image* letter : window_->imgBukv) {
        letter->setAttribute(Qt::WA_AcceptTouchEvents);
        letter->installEventFilter(this);
    }
    window_->installEventFilter(this);
}

// The first letter whose geometry holds the point gives its index; a point between letters gives
// -1.
int TouchOnLetters::letterAt(QPoint inWindow) const
{
    for (const Image* letter : window_->imgBukv)
        if (letter->geometry().contains(inWindow))
            return letter->index();
    return -1;
}

void TouchOnLetters::moveTo(QPoint inWindow)
{
    // The drag test uses Manhattan length: with a drag distance of 10, a move of (6, 5) from
    // start_ sums to 11 and counts as a drag.
    if ((inWindow - start_).manhattanLength() >= QApplication::startDragDistance())
        dragged_ = true;
    const int under = letterAt(inWindow);
    // Hover goes out only when the letter under the finger changes, so a finger crossing a gap
    // (-1) and coming back hovers the same letter again.
    if (under == over_)
        return;
    over_ = under;
    if (under < 0)
        return;
    // Reaching any letter but the first one touched makes the lift click nothing.
    dragged_ = dragged_ || under != touched_;
    window_->take({znakovit::Press::Hover, under});
}

void TouchOnLetters::followTap(const QEventPoint& point, Image* letter)
{
    const QPoint at = letter->mapTo(window_, point.position().toPoint());
    if (point.state() == QEventPoint::Pressed) {
        // A new press replaces any entry already held under the same touch id.
        taps_.insert(point.id(), {letterAt(at), at, false});
        return;
    }
    const auto tap = taps_.find(point.id());
    // Points with no entry, such as those pressed before a deactivation cleared taps_, are
    // ignored.
    if (tap == taps_.end())
        return;
    if ((at - tap->start).manhattanLength() >= QApplication::startDragDistance() ||
        letterAt(at) != tap->letter)
        tap->dragged = true;
    if (point.state() != QEventPoint::Released)
        return;
    // Copied out before erase(), which leaves the iterator unusable.
    const Tap lifted = *tap;
    taps_.erase(tap);
    if (lifted.dragged || lifted.letter < 0)
        return;
    window_->take({znakovit::Press::Tap, lifted.letter});
}

bool TouchOnLetters::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The box has come up: the fingers on the window are lifted where it cannot hear them.
    if (watched == window_) {
        if (type == QEvent::WindowDeactivate) {
            finger_ = -1;
            taps_.clear();
        }
        return false;
    }
    // Touch events are consumed by returning true, so the letters themselves never handle them;
    // all other events pass on.
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd &&
        type != QEvent::TouchCancel)
        return false;
    auto* touch = static_cast<QTouchEvent*>(event);
    auto* letter = static_cast<Image*>(watched);
    if (type == QEvent::TouchCancel) {
        finger_ = -1;
        taps_.clear();
        return true;
    }
    const auto& points = touch->points();
    if (finger_ < 0) {
        // No finger is followed: the next one to come down is, on whichever letter.
        const auto pressed =
            std::find_if(points.begin(), points.end(), [](const QEventPoint& point) {
                return point.state() == QEventPoint::Pressed;
            });
        if (pressed == points.end())
            return true;
        finger_ = pressed->id();
        touched_ = letter->index();
        over_ = -1;
        dragged_ = false;
        start_ = letter->mapTo(window_, pressed->position().toPoint());
        moveTo(start_);
        // Other fingers pressed in the same event start their own taps.
        for (const QEventPoint& point : points)
            if (point.id() != finger_)
                followTap(point, letter);
        return true;
    }
    // Any other finger, come down while this one is on the window, only taps.
    for (const QEventPoint& point : points)
        if (point.id() != finger_)
            followTap(point, letter);
    const auto followed =
        std::find_if(points.begin(), points.end(),
                     [this](const QEventPoint& point) { return point.id() == finger_; });
    if (followed == points.end())
        return true;
    // Mapped from the letter that received the event, so the point is in window coordinates
    // whichever letter the finger is now over.
    moveTo(letter->mapTo(window_, followed->position().toPoint()));
    // TouchEnd ends the follow too, even if the followed point is not reported as Released.
    if (type == QEvent::TouchEnd || followed->state() == QEventPoint::Released) {
        finger_ = -1;
        if (!dragged_ && over_ >= 0 && over_ == touched_)
            window_->take({znakovit::Press::Tap, touched_});
    }
    return true;
}
