// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/listed_resistor.h"

#include <string>
#include <vector>

namespace tq {

// A value the user typed for a row of a list that could not be read: the row at `line` whose cell
// (or, where the reader quoted none, whose reason) read `cell`. It applies while the row reads so;
// once the list was changed there, it is dropped rather than put on another part.
struct RowCorrection {
    int line = 0;
    std::string cell;
    std::string value;  // as typed: "82", "4k7 1%"

    bool operator==(const RowCorrection&) const = default;
};

// What identifies an unreadable row for its correction.
std::string correctionKey(const UnreadableRow& row);

// The list with the corrected rows read as resistors (their references and the value typed), each
// named in the list's notes as set by hand; a correction whose value does not read is left out.
// Returns how many applied.
int applyCorrections(PartsList& list, const std::vector<RowCorrection>& corrections);

}  // namespace tq
