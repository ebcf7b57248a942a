// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "decimal.h"
#include "outcome.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tq {

// A resistance as a person writes it, read exactly.
struct ResistanceNotation {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;

    bool operator==(const ResistanceNotation&) const = default;
};

// No value needs more; a longer text is refused before it is looked at.
inline constexpr std::size_t kMaxNotationBytes = 100;

// Reads a resistance from UTF-8 text, with an optional tolerance after it:
//   plain or decimal numbers with "." or ",": "4700", "4.7k", "4,7 k", "0.47", ",47";
//   the IEC 60062 letter code, the letter standing for the decimal point: "4K7", "0R47", "R47", "1M5";
//   prefixes k/K, M, G; units "Ω", "Ohm", "ohm", "Ohms", "R" or none; blanks between the parts;
//   a tolerance such as "5%", "±5 %", "+-5%", "0,25%".
// Refuses everything else with a German message that names what was not understood; a lower-case
// "m" gets a message of its own (it would mean milliohm, and people who type it mean mega).
Outcome<ResistanceNotation> parseResistance(std::string_view utf8);

}  // namespace tq
