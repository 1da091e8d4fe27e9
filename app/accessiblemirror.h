// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class frmBukv;

// The browser edition's bridge for screen readers: the page holds an element for every control
// of the window that assistive technology sees, and for the box while it is up, and a press on
// such an element reaches the program through the control's own accessible action.
void mirrorAccessibleTree(frmBukv& window);
