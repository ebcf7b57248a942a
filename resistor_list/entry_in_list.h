// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/value_groups.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tq {

// Where the resistor in the builder's hand, as entered in the decoder, stands in a list.
struct EntryInList {
    std::optional<std::size_t> group;  // the value's group, when the list has it
    // Empty when the list has it as entered; otherwise what the list has instead: "120 Ω 5 %:
    // nicht in dieser Liste; gelesen von der anderen Seite: 10 KΩ 1 %, R2".
    std::string message;
};

// None while the entry's digits and multiplier are not all in. An entry without its tolerance band
// yet matches a value of any tolerance; a list value without a tolerance matches any tolerance
// band. Bands are compared, not numbers, on four and on five bands alike. A value not in the list
// names its mirror twin when the list has that, else the list's nearest value.
std::optional<EntryInList> findEntry(const std::vector<ValueGroup>& groups, const BandCode& entered);

}  // namespace tq
