// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content/letters.h"
#include "layout/layout.h"
#include "logic/input.h"
#include "logic/services.h"

// The face this build draws the window with: its FormBase and the control types Image,
// Label, ListBox, CommandButton, OptionButton and Shape, each with the operations below
// and nothing the handlers need besides. The build puts one face's folder on the include path.
#include "face.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The program's one window. Its controls and state fields are public so that the handlers
// and the tests address them by the same names. The handlers reach the controls only
// through these operations of their kinds:
//   Image          setVisible, isVisible, setBorderStyle, borderStyle, toolTip
//   Label          setText, setForeColor, setVisible
//   ListBox        clear, addItem, count, itemText(i)
//   CommandButton  setText, setToolTip, setEnabled, setVisible
//   OptionButton   setVisible, isChecked
// and the window's own setBackColor. Texts cross them as UTF-16.
class frmBukv : public FormBase
{
public:
    static constexpr std::u16string_view Caption = znakovit::WindowCaption;
    static constexpr std::uint32_t MeaningsColour = znakovit::MeaningsColour;
    static constexpr std::uint32_t QuestionColour = znakovit::QuestionColour;
    // The mode button's captions, in letter study and in the alphabet truths.
    static constexpr std::u16string_view StudyCaption = u"К Азбучным &Истинам";
    static constexpr std::u16string_view TruthsCaption = u"Назад к &Буквице";

    explicit frmBukv(Services services = Services::platform());

    // Controls, owned by the window.
    std::array<Image*, znakovit::LetterCount> imgBukv{};
    std::array<Image*, znakovit::LetterCount> imgWhat{};
    Image* imgTitle = nullptr;
    Image* imgChoose = nullptr;
    Image* imgChoose2 = nullptr;
    Image* imgChoose3 = nullptr;
    Label* lblNum = nullptr;
    Label* lblObraz = nullptr;
    Label* lblAzbIst = nullptr;
    CommandButton* cmdAzbIst = nullptr;
    CommandButton* cmdCheck = nullptr;
    std::array<OptionButton*, 3> optDirect{};
    ListBox* lstMix = nullptr;
    ListBox* lstMix2 = nullptr;
    Shape* Shape1 = nullptr;

    // State shared by the handlers. For the flags, true stands for -1.
    std::int16_t Last = 0;
    std::int16_t Rand = 0;
    bool Check = false;
    bool AzbIst = false;

    std::array<std::u16string, znakovit::LetterCount> Obraz;

    void Form_Load();
    void Uncheck();
    std::u16string Mix(std::u16string_view InpStr);

    void imgBukv_Click(int Index);
    void imgBukv_MouseMove(int Index);
    void cmdCheck_Click();
    void cmdAzbIst_Click();
    void optDirect_Click(int Index);

    // Every input of every face comes in here. It acts as the window lets it at this moment:
    // only on a control that is shown and enabled, on nothing while the message box is up, and
    // the focus follows the window's Tab round. Returns whether it acted.
    bool take(znakovit::Input input);
    // Whether a press of a button or an option would act now (what an assistive technology
    // offers to do).
    bool acts(znakovit::Input press) const;
    znakovit::Focus focus() const { return focus_; }
    bool boxUp() const { return bool(afterBox_); }
    const std::u16string& boxText() const { return boxText_; }

    // The face's part: puts the face's own focus where focus() says (after every input, and
    // wherever the face's focus has strayed).
    void showFocus();

private:
    bool act(const znakovit::Input& input);
    bool press(const znakovit::Focus& control);
    bool canFocus(const znakovit::Focus& stop) const;
    void moveFocus(znakovit::Focus to);
    void settleFocus();
    void choose(int option);

    // The face's part: makes every control from the layout (znakovit::forEachControl), hands
    // each to adopt, and has the user's events reach the handlers.
    void createControls();
    // Keeps a control the face made for the layout's control `name` (member `index` of an
    // array) under its name.
    void adopt(std::string_view name, int index, Image* image);
    void adopt(std::string_view name, int index, Label* label);
    void adopt(std::string_view name, int index, ListBox* list);
    void adopt(std::string_view name, int index, CommandButton* button);
    void adopt(std::string_view name, int index, OptionButton* option);
    void adopt(std::string_view name, int index, Shape* shape);

    void answer(int Index);
    void endClick();
    void msgBox(std::u16string_view text, std::function<void()> then);

    Services services_;
    std::function<void()> afterBox_; // what follows the box while it is up
    std::u16string boxText_;
    znakovit::Focus focus_;     // where the keyboard's focus is
    znakovit::Focus beforeBox_; // and where it was when the box came up
    int gridLetter_ = 0;        // the letter the grid takes the focus at
};
