// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A work list that no one sees, for a face whose lists are not controls of its own: the
// items in the order they were added.
class WorkList
{
public:
    void clear() { items_.clear(); }
    void addItem(std::u16string_view item) { items_.emplace_back(item); }
    int count() const { return int(items_.size()); }
    std::u16string itemText(int i) const { return items_.at(std::size_t(i)); }

private:
    std::vector<std::u16string> items_;
};
