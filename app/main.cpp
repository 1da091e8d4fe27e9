// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/edition.h"
#include "logic/frmbukv.h"
#include "window/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Runs before QApplication exists; a false return has already said why no window can be shown,
    // so start ends with 1.
    if (!prepareEdition())
        return 1;
    QApplication app(argc, argv);
    prepareWindow();
    nameApplication();
    frmBukv window;
    showWindow(window);
    return app.exec();
}
