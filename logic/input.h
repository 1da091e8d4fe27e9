// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What the learner did, as every face names it once it has translated its platform's event:
// the one way an input reaches the form (frmBukv::take).
namespace znakovit {

enum class Press : std::uint8_t {
    Hover,     // the pointer arrives on letter `index`
    Click,     // a click on letter `index` (a mouse's, or an assistive press)
    Tap,       // a finger lifted where it came down on letter `index`: it arrived, then clicked
    AzbIst,    // a click on the mode button
    Check,     // a click on «Провериться»
    Option,    // a click on direction option `index`, the chosen one too
    AccessKey, // Alt with the key whose text is `key`
    Tab,       // to the next stop of the Tab round
    BackTab,   // to the one before
    Space, // on the control with the focus: presses a button, chooses an option, clicks a letter
    Enter, // on the control with the focus: clicks a letter
    Left,  // arrows: within the options or the grid
    Right,
    Up,
    Down,
    Home, // within the grid: the row's ends
    End,
    Focus,     // the focus put on letter `index` by an assistive technology: the pointer arrives
    BoxClosed, // the message box was dismissed, by any of its ways
};

struct Input
{
    Press press;
    int index = -1;
    char16_t key = 0;
};

// Where the keyboard's focus is: one of the two buttons, the option group at its chosen
// option, the grid at one letter, or the message box while it is up.
enum class Stop : std::uint8_t { AzbIst, Check, Options, Grid, Box };

struct Focus
{
    Stop stop = Stop::AzbIst;
    int index = 0; // the letter, for the grid; the option, for the options
    friend bool operator==(const Focus&, const Focus&) = default;
};

} // namespace znakovit
