// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/frmbukv.h"

// A click on a letter selects it for study or, while a self-test waits, answers it.
void frmBukv::imgBukv_Click(int Index)
{
    lblNum->setText(AzbIst ? imgBukv[std::size_t(Index)]->toolTip() : std::u16string());

    // The selected letter and the letters of a line on show stay as they are.
    if (imgBukv[std::size_t(Index)]->borderStyle() == znakovit::Framed)
        return;

    lstMix->clear();
    lstMix2->clear();

    // Old frame off first, new one on after: clicking letter Last again leaves it framed.
    imgBukv[std::size_t(Last)]->setBorderStyle(znakovit::Unframed);
    imgBukv[std::size_t(Index)]->setBorderStyle(znakovit::Framed);
    imgChoose->setVisible(false);

    if (Check) {
        // The answer ends the click once its message box is dismissed.
        answer(Index);
        return;
    }
    imgWhat[std::size_t(Last)]->setVisible(false);
    imgWhat[std::size_t(Index)]->setVisible(true);
    lblObraz->setText(Mix(Obraz[std::size_t(Index)]));
    Last = std::int16_t(Index);
    endClick();
}

// The last steps of every click that studies a letter or answers a question: the buttons
// back, the self-test's banner gone, no question waiting.
void frmBukv::endClick()
{
    cmdCheck->setVisible(true);
    imgChoose2->setVisible(false);
    cmdAzbIst->setVisible(true);
    Check = false;
}
