// SPDX-License-Identifier: GPL-3.0-or-later
// A face of plain C++ for the form's own test: each control keeps what the handlers set.
#pragma once

#include "logic/worklist.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class Image
{
public:
    void setVisible(bool shown) { visible = shown; }
    bool isVisible() const { return visible; }
    void setBorderStyle(int style) { border = style; }
    int borderStyle() const { return border; }
    std::u16string toolTip() const { return tip; }

    bool visible = true;
    int border = 0;
    std::u16string tip;
};

class Label
{
public:
    void setText(std::u16string_view to) { text = to; }
    void setForeColor(std::uint32_t bgr) { colour = bgr; }
    void setVisible(bool shown) { visible = shown; }

    std::u16string text;
    std::uint32_t colour = 0;
    bool visible = true;
};

// The work lists: the face keeps their items; nothing shows them.
using ListBox = WorkList;

class CommandButton
{
public:
    void setText(std::u16string_view to) { text = to; }
    void setToolTip(std::u16string_view to) { tip = to; }
    void setEnabled(bool on) { enabled = on; }
    void setVisible(bool shown) { visible = shown; }
    bool isShown() const { return visible; }
    bool isEnabled() const { return enabled; }

    std::u16string text, tip;
    bool enabled = true;
    bool visible = true;
};

class OptionButton
{
public:
    void setVisible(bool shown) { visible = shown; }
    bool isShown() const { return visible; }
    bool isChecked() const { return checked; }
    void setChecked(bool on) { checked = on; }

    bool visible = true;
    bool checked = false;
};

class Shape
{
};

class FormBase
{
public:
    void setBackColor(std::uint32_t bgr) { backColor = bgr; }

    std::uint32_t backColor = 0;
    // The controls themselves; the form holds pointers to them.
    std::deque<Image> images;
    std::deque<Label> labels;
    std::deque<ListBox> lists;
    std::deque<CommandButton> buttons;
    std::deque<OptionButton> options;
    Shape shape;
};
