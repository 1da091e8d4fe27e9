// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/frmbukv.h"

frmBukv::frmBukv(Services services) : services_(std::move(services))
{
    createControls();
    Form_Load();
}

void frmBukv::Form_Load()
{
    services_.Randomize();
    setBackColor(znakovit::ButtonFace);
    AzbIst = true;
    for (int i = 0; i < znakovit::LetterCount; ++i)
        Obraz[std::size_t(i)] = znakovit::meanings(i);
}

void frmBukv::Uncheck()
{
    for (Image* letter : imgBukv)
        letter->setBorderStyle(znakovit::Unframed);
    lblAzbIst->setText(u"");
}

void frmBukv::msgBox(std::u16string_view text, std::function<void()> then)
{
    if (services_.MsgBoxThen) {
        services_.MsgBoxThen(this, text, std::move(then));
    } else {
        services_.MsgBox(text);
        then();
    }
}
