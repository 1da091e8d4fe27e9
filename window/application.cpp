// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application.h"

#include "logic/frmbukv.h"

#include <QApplication>

void nameApplication()
{
    // QSettings and QStandardPaths build their storage paths from this name.
    QApplication::setApplicationName(QStringLiteral("Знаковит"));
    // The same text as the window's title, so platforms that append the display name add nothing.
    QApplication::setApplicationDisplayName(toQString(frmBukv::Caption));
}
