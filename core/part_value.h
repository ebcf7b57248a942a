// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "decimal.h"
#include "outcome.h"

#include <optional>
#include <string_view>

namespace tq {

// A resistance as parts lists write it.
struct PartValue {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;

    bool operator==(const PartValue&) const = default;
};

// Reads the resistance at the start of a parts list's value cell, followed by whatever the list
// adds ("22K 1206", "1kΩ 0.25W", "3k3 ¼W Carbon film resistor", "68 (0603)"), and a tolerance
// anywhere after it ("10kΩ, 1%"). As in EDA tools, "m" is milli ("100m" is 0.1 Ω) and "M" or
// "Meg" mega; "k"/"K", "G", the letter code ("4K7", "0R47", "1M5") and the units Ω, Ohm, R are
// read as everywhere. Refuses, with a German message, a cell that does not start with a
// resistance: "R", "?", "0.2pF", a part number. Never guesses.
Outcome<PartValue> readPartValue(std::string_view utf8);

// The first tolerance written in a text ("5%", "±1 %", "0,1%"), as a tolerance column holds it.
std::optional<Decimal> readTolerance(std::string_view utf8);

}  // namespace tq
