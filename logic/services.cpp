// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/services.h"

#include <chrono>

// Both 32-bit halves of the value feed the seed sequence, so the high word counts as well as the
// low.
void RandomSource::seed(std::uint64_t value)
{
    std::seed_seq sequence{std::uint32_t(value), std::uint32_t(value >> 32)};
    engine_.seed(sequence);
}

void RandomSource::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Wall-clock nanoseconds XORed with the steady clock's ticks.
    seed(std::uint64_t(ticks) ^
         std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

float RandomSource::next()
{
    static_assert(std::mt19937::max() == 0xFFFFFFFFu);
    return fromBits(std::uint32_t(engine_()));
}

// Shifting off 8 bits leaves 0 to 16777215; times 2^-24 the top is 0xFFFFFF → 1 - 2^-24, exact in
// a float, so never 1.
float RandomSource::fromBits(std::uint32_t word)
{
    return float(word >> 8) * 0x1p-24f;
}
