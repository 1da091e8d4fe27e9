// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/layout.h"

#include <QSize>
#include <QSizeF>

using znakovit::Arrangement;
using znakovit::PageFit;

// The arrangement for a page of the given size (CSS pixels), and the scale at which the
// window fits it whole.
inline PageFit fitToPage(QSizeF page)
{
    return znakovit::fitToPage(page.width(), page.height());
}

// The size of the window's layout in each arrangement, in pixels.
inline QSize layoutSize(Arrangement arrangement)
{
    const znakovit::Size size = znakovit::windowSize(arrangement);
    return {size.width, size.height};
}
