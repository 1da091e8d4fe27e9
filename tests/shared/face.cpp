// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in face's part of the form: every control from the layout, as it is at start.
#include "logic/frmbukv.h"

using namespace znakovit;

void frmBukv::createControls()
{
    // Each control goes to its kind's deque, and emplace_back on a std::deque leaves earlier
    // elements where they are, so the pointers handed to adopt stay valid as later controls are
    // added.
    forEachControl([this](const Control& control, int i) {
        switch (control.kind) {
        case Kind::Image: {
            Image* image = &images.emplace_back();
            image->visible = control.shown;
            // Only the letters take a tool tip; every other image keeps an empty one.
            if (control.name == "imgBukv")
                image->tip = toolTipText(i);
            adopt(control.name, i, image);
            break;
        }
        case Kind::Label:
            adopt(control.name, i, &labels.emplace_back(Label{{}, control.colour, control.shown}));
            break;
        case Kind::ListBox:
            adopt(control.name, i, &lists.emplace_back());
            break;
        case Kind::CommandButton:
            adopt(control.name, i,
                  &buttons.emplace_back(CommandButton{std::u16string(control.text),
                                                      std::u16string(control.toolTip), true,
                                                      control.shown}));
            break;
        case Kind::OptionButton:
            // Of each option group only the one at index 0 starts checked.
            adopt(control.name, i, &options.emplace_back(OptionButton{control.shown, i == 0}));
            break;
        case Kind::Shape:
            // Every Shape control is adopted as the same single shape member.
            adopt(control.name, i, &shape);
            break;
        }
    });
}

// The stand-in's focus is the form's own.
void frmBukv::showFocus() {}
