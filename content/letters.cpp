// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/letters.h"

namespace znakovit {

std::u16string toolTipText(int index)
{
    const int number = Letters.at(std::size_t(index)).number;
    if (number == 0)
        return {};
    std::u16string digits;
    // Digits come lowest first, each put at the front: 470 gives "0", then "70", then "470".
    for (int rest = number; rest > 0; rest /= 10)
        digits.insert(digits.begin(), char16_t(u'0' + rest % 10));
    return u"Число: " + digits;
}

} // namespace znakovit
