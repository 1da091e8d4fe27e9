// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace znakovit {

// Raises one character to its capital by Unicode's simple case mapping, for the scripts the
// program's texts are written in: Basic Latin, the letters of Latin-1 (but µ, whose capital
// is Greek) and every block of Cyrillic, the old letters among them. Any other character
// stays as it is.
char16_t toCapital(char16_t c);

} // namespace znakovit
