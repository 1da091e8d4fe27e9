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
    bool focusNextPrevChild(bool next) override;

    // Set by the face as it makes the controls: the buttons in the order Tab takes them,
    // and the options' group, which Tab enters at its selected option.
    QList<QAbstractButton*> tabButtons_;
    QButtonGroup* directions_ = nullptr;

private:
    znakovit::Arrangement arrangement_ = znakovit::Arrangement::Desktop;
};
