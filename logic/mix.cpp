// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/capital.h"
#include "logic/frmbukv.h"

#include <cassert>
#include <vector>

// Shuffles one meanings string: cuts it into lstMix, draws the items into lstMix2 in a
// random order with the first one raised to a capital, and joins them with "; ".
// The caller empties both lists beforehand; Mix works on whatever they hold.
std::u16string frmBukv::Mix(std::u16string_view InpStr)
{
    // The character after each ";" is the separator's blank and is skipped unseen; text
    // after the last ";" never reaches the list.
    std::u16string item;
    const std::size_t length = InpStr.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (InpStr[i] != u';') {
            item += InpStr[i];
            continue;
        }
        lstMix->addItem(item);
        item.clear();
        ++i;
    }

    // Draw and redraw: a draw that hits an item already placed is thrown away, so every
    // order is equally likely. The product stays in single precision, and as Rnd stays
    // below 1 the draw never passes count.
    const int count = lstMix->count();
    std::vector<bool> placed(std::size_t(count) + 1, false);
    for (int j = 1; j <= count; ++j) {
        int r = 0;
        do {
            r = int(float(count) * services_.Rnd()) + 1;
            assert(r >= 1 && r <= count);
        } while (placed[std::size_t(r)]);
        placed[std::size_t(r)] = true;

        std::u16string entry = lstMix->itemText(r - 1);
        // An empty item has no first character to raise; it is placed as it is.
        if (j == 1 && !entry.empty())
            entry[0] = znakovit::toCapital(entry[0]);
        lstMix2->addItem(entry);
    }

    std::u16string result;
    const int placedCount = lstMix2->count();
    for (int k = 0; k < placedCount; ++k) {
        result += lstMix2->itemText(k);
        if (k < placedCount - 1)
            result += u"; ";
    }
    return result;
}
