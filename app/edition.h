// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class frmBukv;

// What the desktop edition does at start on its platforms (app/desktop.cpp: Linux and
// Windows), kept apart from main().

// Before QApplication: false, having said why, where no window can be shown.
bool prepareEdition();
// After QApplication, before the window is made.
void prepareWindow();
// Shows the window as the edition's platform shows it.
void showWindow(frmBukv& window);
