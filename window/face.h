// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's face of the form: the window a QWidget, the controls Qt's widgets.
#pragma once

#include "window/controls.h"
#include "window/formbase.h"
