// SPDX-License-Identifier: GPL-3.0-or-later
// The one way in: every face hands the form what the learner did, and the window's rules
// decide here, when the input is handled, whether it acts and where the focus goes.
#include "logic/capital.h"
#include "logic/frmbukv.h"

#include <array>
#include <utility>

using znakovit::Focus;
using znakovit::Input;
using znakovit::Press;
using znakovit::Stop;

namespace {

constexpr int GridSide = 7;
constexpr int Options = 3;

bool isLetter(int index)
{
    return index >= 0 && index < znakovit::LetterCount;
}

// The access letter of a caption: the one after "&", as a capital; 0 where there is none.
char16_t accessLetter(std::u16string_view caption)
{
    const std::size_t at = caption.find(u'&');
    return at + 1 < caption.size() ? znakovit::toCapital(caption[at + 1]) : char16_t(0);
}

// The Tab round: the two buttons, the option group, the grid.
constexpr std::array<Stop, 4> Round{Stop::AzbIst, Stop::Check, Stop::Options, Stop::Grid};

} // namespace

bool frmBukv::canFocus(const Focus& stop) const
{
    switch (stop.stop) {
    case Stop::AzbIst:
        return cmdAzbIst->isShown() && cmdAzbIst->isEnabled();
    case Stop::Check:
        return cmdCheck->isShown() && cmdCheck->isEnabled();
    case Stop::Options:
        return optDirect[std::size_t(stop.index)]->isShown();
    case Stop::Grid:
        return true; // the letters are always shown
    case Stop::Box:
        return false;
    }
    return false;
}

// The focus arriving on a letter is the pointer arriving there.
void frmBukv::moveFocus(Focus to)
{
    const Focus from = std::exchange(focus_, to);
    if (to.stop == Stop::Grid && from != to)
        imgBukv_MouseMove(to.index);
}

// A control that can no longer take the focus (a press hid it, or disabled it) hands it on
// to the next stop of the round; the grid always takes it.
void frmBukv::settleFocus()
{
    if (focus_.stop == Stop::Box)
        return;
    if (focus_.stop == Stop::Options)
        for (int k = 0; k < Options; ++k)
            if (optDirect[std::size_t(k)]->isChecked())
                focus_.index = k;
    if (canFocus(focus_))
        return;
    std::size_t at = 0;
    while (Round[at] != focus_.stop)
        ++at;
    for (std::size_t step = 1; step <= Round.size(); ++step) {
        Focus next{Round[(at + step) % Round.size()], 0};
        if (next.stop == Stop::Options)
            while (next.index < Options - 1 && !optDirect[std::size_t(next.index)]->isChecked())
                ++next.index;
        if (next.stop == Stop::Grid)
            next.index = gridLetter_;
        if (canFocus(next)) {
            moveFocus(next);
            return;
        }
    }
}

void frmBukv::choose(int option)
{
    optDirect[std::size_t(option)]->setChecked(true);
    for (int k = 0; k < Options; ++k)
        if (k != option)
            optDirect[std::size_t(k)]->setChecked(false);
    if (focus_.stop == Stop::Options)
        focus_.index = option;
    optDirect_Click(option);
}

bool frmBukv::acts(Input press) const
{
    if (afterBox_)
        return false;
    switch (press.press) {
    case Press::AzbIst:
        return canFocus({Stop::AzbIst});
    case Press::Check:
        return canFocus({Stop::Check});
    case Press::Option:
        return press.index >= 0 && press.index < Options && canFocus({Stop::Options, press.index});
    default:
        return false;
    }
}

bool frmBukv::take(Input input)
{
    if (input.press == Press::BoxClosed) {
        if (!afterBox_)
            return false;
        focus_ = beforeBox_;
        std::exchange(afterBox_, nullptr)();
        settleFocus();
        showFocus();
        return true;
    }
    if (afterBox_)
        return false;
    const bool acted = act(input);
    if (!afterBox_) {
        settleFocus();
        showFocus();
    }
    return acted;
}

// A click on a button or an option, where the window lets it act.
bool frmBukv::press(const Focus& control)
{
    if (!canFocus(control))
        return false;
    if (control.stop == Stop::AzbIst)
        cmdAzbIst_Click();
    else if (control.stop == Stop::Check)
        cmdCheck_Click();
    else
        choose(control.index);
    return true;
}

bool frmBukv::act(const Input& input)
{
    const int i = input.index;
    switch (input.press) {
    case Press::Hover: // the pointer arrives on a letter,
    case Press::Tap:   // arrives and clicks,
    case Press::Click: // or clicks where it is
        if (!isLetter(i))
            return false;
        if (input.press != Press::Click)
            imgBukv_MouseMove(i);
        if (input.press != Press::Hover)
            imgBukv_Click(i);
        return true;
    case Press::AzbIst:
        return press({Stop::AzbIst});
    case Press::Check:
        return press({Stop::Check});
    case Press::Option:
        return i >= 0 && i < Options && press({Stop::Options, i});
    case Press::AccessKey: {
        // Alt with a control's underlined letter presses it, and the focus goes to it.
        const char16_t key = znakovit::toCapital(input.key);
        const std::pair<std::u16string_view, Focus> controls[] = {
            {AzbIst ? StudyCaption : TruthsCaption, {Stop::AzbIst}},
            {znakovit::controlText("cmdCheck"), {Stop::Check}},
            {znakovit::controlText("optDirect", 0), {Stop::Options, 0}},
            {znakovit::controlText("optDirect", 1), {Stop::Options, 1}},
            {znakovit::controlText("optDirect", 2), {Stop::Options, 2}},
        };
        for (const auto& [caption, control] : controls)
            if (key != 0 && key == accessLetter(caption) && canFocus(control)) {
                moveFocus(control);
                return press(control);
            }
        return false;
    }
    case Press::Tab:
    case Press::BackTab: {
        std::size_t at = 0;
        while (Round[at] != focus_.stop)
            ++at;
        const std::size_t step = input.press == Press::Tab ? 1 : Round.size() - 1;
        for (std::size_t k = (at + step) % Round.size(); k != at; k = (k + step) % Round.size()) {
            Focus next{Round[k], Round[k] == Stop::Grid ? gridLetter_ : 0};
            if (next.stop == Stop::Options)
                while (next.index < Options - 1 && !optDirect[std::size_t(next.index)]->isChecked())
                    ++next.index;
            if (canFocus(next)) {
                moveFocus(next);
                return true;
            }
        }
        return false;
    }
    case Press::Space:
    case Press::Enter:
        switch (focus_.stop) {
        case Stop::AzbIst:
        case Stop::Check:
        case Stop::Options:
            // A button or an option is pressed by Space, as the window's are.
            return input.press == Press::Space && press(focus_);
        case Stop::Grid:
            // As the pointer would: it arrives on the letter, then clicks.
            return act({Press::Tap, focus_.index});
        case Stop::Box:
            return false;
        }
        return false;
    case Press::Left:
    case Press::Right:
    case Press::Up:
    case Press::Down:
    case Press::Home:
    case Press::End: {
        const Press key = input.press;
        if (focus_.stop == Stop::Options) {
            // The arrows go round the shown options and choose the one they reach.
            if (key == Press::Home || key == Press::End)
                return false;
            const int step = key == Press::Right || key == Press::Down ? 1 : Options - 1;
            const int next = (focus_.index + step) % Options;
            if (!canFocus({Stop::Options, next}))
                return false;
            focus_.index = next;
            choose(next);
            return true;
        }
        if (focus_.stop != Stop::Grid)
            return false;
        const int row = focus_.index / GridSide, column = focus_.index % GridSide;
        int to = focus_.index;
        if (key == Press::Left && column > 0)
            --to;
        else if (key == Press::Right && column < GridSide - 1)
            ++to;
        else if (key == Press::Up && row > 0)
            to -= GridSide;
        else if (key == Press::Down && row < GridSide - 1)
            to += GridSide;
        else if (key == Press::Home)
            to = row * GridSide;
        else if (key == Press::End)
            to = row * GridSide + GridSide - 1;
        if (to == focus_.index)
            return false;
        gridLetter_ = to;
        moveFocus({Stop::Grid, to});
        return true;
    }
    case Press::Focus:
        // A screen reader's focus reaching a letter opens the truths to it, as the pointer's.
        if (!isLetter(i))
            return false;
        gridLetter_ = i;
        moveFocus({Stop::Grid, i});
        return true;
    case Press::BoxClosed:
        return false;
    }
    return false;
}
