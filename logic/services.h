// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string_view>

class frmBukv;

// What the window needs of its platform besides its controls: the random numbers and the
// message box. Each face supplies the real ones; tests replace them with scripted ones.
struct Services
{
    std::function<void()> Randomize;                 // seed from the clock, once
    std::function<float()> Rnd;                      // 0 <= u < 1, never 1
    std::function<void(std::u16string_view)> MsgBox; // modal, OK only, no icon, app title
    // The same box over the window that shows it, and what follows the box: `then` runs once
    // the learner has dismissed it. Where the platform can wait (the desktop), that is before
    // the call returns; a browser tab cannot, so there the call returns with the box open,
    // nothing reaches the window while it is up, and `then` runs when it closes. Services
    // without it stand for a box that waits: the window calls MsgBox, then `then`.
    std::function<void(frmBukv* owner, std::u16string_view text, std::function<void()> then)>
        MsgBoxThen;
    static Services platform(); // the real ones, from the face
};

// The program's one random-number generator. Values are built from the top 24 bits of
// a 32-bit draw, so they are exact floats in [0, 1) and never round up to 1.
class RandomSource
{
public:
    void seed(std::uint64_t value);
    void seedFromClock();
    float next();

    static float fromBits(std::uint32_t word);

private:
    std::mt19937 engine_;
};
