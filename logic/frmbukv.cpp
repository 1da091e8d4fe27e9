// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/frmbukv.h"

// createControls fills every control pointer through adopt; Form_Load then seeds the random source
// and loads each letter's meanings into Obraz.
frmBukv::frmBukv(Services services) : services_(std::move(services))
{
    createControls();
    Form_Load();
}

void frmBukv::adopt(std::string_view name, int index, Image* image)
{
    // The two image arrays are indexed by the member's number; at() throws outside
    // 0..LetterCount-1. Any other image name lands in imgChoose3.
    if (name == "imgBukv")
        imgBukv.at(std::size_t(index)) = image;
    else if (name == "imgWhat")
        imgWhat.at(std::size_t(index)) = image;
    else
        (name == "imgTitle"     ? imgTitle
         : name == "imgChoose"  ? imgChoose
         : name == "imgChoose2" ? imgChoose2
                                : imgChoose3) = image;
}

// No label is an array, so the index is ignored; any name but lblNum or lblObraz lands in
// lblAzbIst.
void frmBukv::adopt(std::string_view name, int, Label* label)
{
    (name == "lblNum" ? lblNum : name == "lblObraz" ? lblObraz : lblAzbIst) = label;
}

void frmBukv::adopt(std::string_view name, int, ListBox* list)
{
    (name == "lstMix" ? lstMix : lstMix2) = list;
}

void frmBukv::adopt(std::string_view name, int, CommandButton* button)
{
    (name == "cmdAzbIst" ? cmdAzbIst : cmdCheck) = button;
}

void frmBukv::adopt(std::string_view, int index, OptionButton* option)
{
    optDirect.at(std::size_t(index)) = option;
}

void frmBukv::adopt(std::string_view, int, Shape* shape)
{
    Shape1 = shape;
}

void frmBukv::Form_Load()
{
    services_.Randomize();
    setBackColor(znakovit::ButtonFace);
    // True pairs with the mode button's study caption, which the access-key lookup in take reads.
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

// The box holds the focus while it is up; what follows it runs as it closes, through take().
void frmBukv::msgBox(std::u16string_view text, std::function<void()> then)
{
    // Once afterBox_ is set, take refuses every input but BoxClosed, and boxUp reports true.
    afterBox_ = std::move(then);
    boxText_ = text;
    // take puts the focus back here when the box closes.
    beforeBox_ = focus_;
    focus_ = {znakovit::Stop::Box, 0};
    const auto closed = [this] { take({znakovit::Press::BoxClosed}); };
    if (services_.MsgBoxThen) {
        services_.MsgBoxThen(this, text, closed);
    } else {
        // The blocking box returns once it is closed, so the continuation runs at once through the
        // same take path.
        services_.MsgBox(text);
        closed();
    }
}
