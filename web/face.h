// SPDX-License-Identifier: GPL-3.0-or-later
// The page's face of the form: each control is an element of the page, which the page
// already shows as the window is at start; an operation changes its element at once.
#pragma once

#include "logic/worklist.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// An element of the window, found by its id ("imgBukv-7").
class Element
{
public:
    explicit Element(const std::string& id);

protected:
    int handle_;
};

class Image : public Element
{
public:
    Image(const std::string& id, std::u16string toolTip, bool shown);

    void setVisible(bool shown);
    bool isVisible() const { return visible_; }
    void setBorderStyle(int style);
    int borderStyle() const { return border_; }
    std::u16string toolTip() const { return toolTip_; }

private:
    std::u16string toolTip_;
    bool visible_;
    int border_ = 0;

public:
    int handle() const { return handle_; }
};

class Label : public Element
{
public:
    using Element::Element;

    void setText(std::u16string_view text);
    void setForeColor(std::uint32_t bgr);
    void setVisible(bool shown);
};

// The work lists: the face keeps their items; nothing shows them.
using ListBox = WorkList;

class CommandButton : public Element
{
public:
    CommandButton(const std::string& id, bool shown) : Element(id), shown_(shown) {}

    // "&" marks the access letter, which the page underlines.
    void setText(std::u16string_view caption);
    void setToolTip(std::u16string_view text);
    void setEnabled(bool enabled);
    void setVisible(bool shown);
    bool isShown() const { return shown_; }
    bool isEnabled() const { return enabled_; }
    int handle() const { return handle_; }

private:
    bool shown_;
    bool enabled_ = true;
};

class OptionButton : public Element
{
public:
    OptionButton(const std::string& id, bool shown) : Element(id), shown_(shown) {}

    void setVisible(bool shown);
    bool isShown() const { return shown_; }
    bool isChecked() const;
    void setChecked(bool checked);
    int handle() const { return handle_; }

private:
    bool shown_;
};

// The pale square round the grid: drawn by the page, never touched.
class Shape
{
};

class FormBase
{
public:
    // The page keeps the window's colour; there is nothing to change.
    void setBackColor(std::uint32_t) {}

protected:
    std::deque<Image> images_;
    std::deque<Label> labels_;
    std::deque<ListBox> lists_;
    std::deque<CommandButton> buttons_;
    std::deque<OptionButton> options_;
    Shape shape_;
};
