// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/capital.h"
#include "logic/frmbukv.h"

// Asks for the letter of a randomly picked meanings string. Letter 0 is never asked.
void frmBukv::cmdCheck_Click()
{
    Uncheck();
    lblObraz->setForeColor(QuestionColour);
    Check = true;
    imgChoose2->setVisible(true);
    cmdCheck->setVisible(false);
    Rand = std::int16_t(int(48.0f * services_.Rnd()) + 1);

    // The stored order, not shuffled: the string with its first character raised and the
    // closing ";" dropped.
    std::u16string question = Obraz[std::size_t(Rand)];
    if (!question.empty())
        question.pop_back();
    if (!question.empty())
        question[0] = znakovit::toCapital(question[0]);
    lblObraz->setText(question);

    cmdAzbIst->setVisible(false);
}

// The clicked letter is already framed and imgChoose hidden. While the box is up, the window
// shows the click as it was made; the rest of the answer, and of the click, follows the box.
void frmBukv::answer(int Index)
{
    const bool right = Index == Rand;
    if (right) {
        imgWhat[std::size_t(Last)]->setVisible(false);
        imgWhat[std::size_t(Index)]->setVisible(true);
        lblObraz->setForeColor(MeaningsColour);
    }
    const auto afterBox = [this, Index, right] {
        if (right) {
            Last = std::int16_t(Index);
        } else {
            imgBukv[std::size_t(Index)]->setBorderStyle(znakovit::Unframed);
            imgBukv[std::size_t(Last)]->setBorderStyle(znakovit::Unframed);
            imgBukv[std::size_t(Rand)]->setBorderStyle(znakovit::Framed);
            imgWhat[std::size_t(Last)]->setVisible(false);
            imgWhat[std::size_t(Index)]->setVisible(false);
            imgWhat[std::size_t(Rand)]->setVisible(true);
            Last = Rand;
            lblObraz->setForeColor(MeaningsColour);
        }
        lblNum->setText(u"");
        endClick();
    };
    msgBox(right ? u"Правильно" : u"Не правильно", afterBox);
}
