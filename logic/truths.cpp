// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/azbist.h"
#include "logic/frmbukv.h"

// Switches between letter study and the alphabet truths. Entering covers the studied
// letter's picture and meanings without removing them; leaving clears them away.
void frmBukv::cmdAzbIst_Click()
{
    lblObraz->setForeColor(MeaningsColour);
    if (AzbIst) {
        lblNum->setText(u"");
        cmdAzbIst->setText(TruthsCaption);
        cmdAzbIst->setToolTip(u"Узнать о Буквице");
        cmdCheck->setEnabled(false);
        for (OptionButton* option : optDirect)
            option->setVisible(true);
        imgChoose3->setVisible(true);
        lblAzbIst->setVisible(true);
        Uncheck();
        AzbIst = false;
    } else {
        cmdAzbIst->setText(StudyCaption);
        cmdAzbIst->setToolTip(u"Узнать об Азбучных Истинах");
        cmdCheck->setEnabled(true);
        for (OptionButton* option : optDirect)
            option->setVisible(false);
        imgChoose3->setVisible(false);
        lblAzbIst->setVisible(false);
        imgWhat[std::size_t(Last)]->setVisible(false);
        AzbIst = true;
        Uncheck();
        imgChoose->setVisible(true);
        lblObraz->setText(u"");
    }
}

// The frames are the only record of the line on show: a hover over a framed letter keeps
// it, a hover over any other letter draws the line through it in the chosen direction.
void frmBukv::imgBukv_MouseMove(int Index)
{
    if (AzbIst)
        return;
    if (imgBukv[std::size_t(Index)]->borderStyle() == znakovit::Framed)
        return;

    Uncheck();
    for (int direction = 0; direction < int(optDirect.size()); ++direction) {
        if (!optDirect[std::size_t(direction)]->isChecked())
            continue;
        if (const znakovit::AzbIstLine* line =
                znakovit::FindAzbIstLine(direction, std::int16_t(Index))) {
            lblAzbIst->setText(line->sentence);
            for (std::int16_t member : line->members)
                imgBukv[std::size_t(member)]->setBorderStyle(znakovit::Framed);
        }
    }
}

// The line on show stays framed until the next hover; only its sentence goes.
void frmBukv::optDirect_Click(int /*Index*/)
{
    lblAzbIst->setText(u"");
}
