// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The id of a control's element in the page: its name, and an array member's index after a
// dash ("imgBukv-7"), which a stylesheet can name as it stands.
inline std::string elementId(std::string_view name, int index)
{
    std::string id(name);
    if (index >= 0)
        id += '-' + std::to_string(index);
    return id;
}
