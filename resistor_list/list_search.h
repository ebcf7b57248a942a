// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/value_notation.h"
#include "resistor_list/value_groups.h"

#include <optional>
#include <string>
#include <string_view>

namespace tq {

// What the builder looks for in a list: a value in any notation a user types ("4k7", "4.7 K",
// "4700 5%"), or a reference ("r12" finds R12).
class ListSearch {
public:
    explicit ListSearch(std::string_view text);

    bool empty() const { return text_.empty(); }
    // Whether the group is the value searched for (of that tolerance, when one was typed) or names
    // the reference. A text that is neither finds nothing rather than something like it.
    bool matches(const ValueGroup& group) const;

private:
    std::string text_;  // trimmed, upper case for references
    std::optional<ResistanceNotation> value_;
};

}  // namespace tq
