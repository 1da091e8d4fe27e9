// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/layout.h"

#include <QWidget>

#include <cstdint>

class QAbstractButton;
class QButtonGroup;

// What the desktop's window is besides the form: the top-level QWidget, its colour, its
// arrangement, and the keyboard's round of the buttons and options.
class FormBase : public QWidget
{
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);

    // The window's back colour, 0x00BBGGRR or ButtonFace.
    void setBackColor(std::uint32_t bgr);

    // Stands the same controls as the arrangement has them, keeping all they show.
    void arrange(znakovit::Arrangement arrangement);
    znakovit::Arrangement arrangement() const { return arrangement_; }

protected:
    // The keys on the window's controls and their access keys, handed to the form as its
    // inputs; Qt's own moves of the focus give way to the form's.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    QButtonGroup* directions_ = nullptr;

public:
    // Whether the form itself is moving the focus (showFocus), not an assistive technology.
    bool showingFocus = false;

private:
    znakovit::Arrangement arrangement_ = znakovit::Arrangement::Desktop;
};
