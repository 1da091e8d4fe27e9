// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/capital.h"

namespace znakovit {
namespace {

constexpr bool within(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

// In these runs of pairs the capital comes first and the small letter after it.
constexpr bool smallOfPair(char16_t c, char16_t first, char16_t last)
{
    return within(c, first, last) && (c - first) % 2 == 1;
}

} // namespace

char16_t toCapital(char16_t c)
{
    // Basic Latin and Latin-1; ÷ is no letter, ÿ's capital lies in Latin Extended-A.
    if (within(c, u'a', u'z') || (within(c, u'à', u'þ') && c != u'÷'))
        return char16_t(c - 0x20);
    if (c == u'ÿ')
        return u'Ÿ';
    // Cyrillic: а..я, then ѐ..џ.
    if (within(c, u'а', u'я'))
        return char16_t(c - 0x20);
    if (within(c, u'ѐ', u'џ'))
        return char16_t(c - 0x50);
    // The old letters and the other languages' letters, in capital-small pairs; Ӏ's small
    // letter stands at the end of its run.
    if (smallOfPair(c, u'Ѡ', u'ҁ') || smallOfPair(c, u'Ҋ', u'ҿ') || smallOfPair(c, u'Ӑ', u'ԯ') ||
        smallOfPair(c, u'Ꙁ', u'ꙭ') || smallOfPair(c, u'Ꚁ', u'ꚛ'))
        return char16_t(c - 1);
    if (within(c, u'Ӂ', u'ӎ') && (c - u'Ӂ') % 2 == 1)
        return char16_t(c - 1);
    if (c == u'ӏ')
        return u'Ӏ';
    // Variant forms of small letters, whose capitals are the plain letters'.
    constexpr char16_t Variants[] = {u'В', u'Д', u'О', u'С', u'Т', u'Т', u'Ъ', u'Ѣ', u'Ꙋ'};
    if (within(c, u'ᲀ', u'ᲈ'))
        return Variants[c - u'ᲀ'];
    return c;
}

} // namespace znakovit
