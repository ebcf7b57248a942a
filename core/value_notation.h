// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"
#include "core/outcome.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tq {

// A resistance as a person or a parts list writes it, read exactly.
struct ResistanceNotation {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;
    // A bare small "m" ("680m") read as milli, since mega would be no value for a board; the
    // reader says so.
    bool smallMAsMilli = false;

    bool operator==(const ResistanceNotation&) const = default;
};

// Who wrote the text. Both read the same numbers, letter code and units; they differ where the
// writers do:
//   Typed      what a user types or pastes: the value, an optional tolerance, nothing else. A
//              lower-case "m" is refused with a message of its own (it would mean milliohm, and
//              people who type it mean mega); "Meg" is no prefix.
//   PartsList  a parts list's value cell, read only when every word in it is understood: the
//              value once, with what lists write around it ("22K 1206", "1/4W 10k 5%", "10k 0603
//              RC0603FR-0710KL", "4,7 Kiloohm Kohleschicht", "10k DNP"). As in EDA tools, "m" is
//              milli ("100m" is 0.1 Ω) and "M" or "Meg" mega. Refused: a value whose unit is
//              another part's ("100nF", "10 kHz"), an unknown word, two values ("10k+1k"), and a
//              value that reads two ways ("1.000", "R330").
enum class ValueDialect { Typed, PartsList };

// No typed value needs more; a longer text is refused before it is looked at.
inline constexpr std::size_t kMaxNotationBytes = 100;

// Reads a resistance from UTF-8 text:
//   plain or decimal numbers with "." or ",": "4700", "4.7k", "4,7 k", "0.47", ",47";
//   the IEC 60062 letter code, the letter standing for the decimal point: "4K7", "0R47", "R47", "1M5";
//   prefixes k/K, M, G/g; units "Ω", "Ohm", "ohm", "Ohms", "R" or none; blanks between the parts;
//   a tolerance such as "5%", "±5 %", "+-5%", "0,25%".
// Refuses everything else with a German message that names what was not understood. Never guesses.
Outcome<ResistanceNotation> readResistance(std::string_view utf8, ValueDialect dialect);

// The first tolerance written anywhere in a text ("5%", "±1 %", "0,1%"), as a parts list's
// tolerance column holds it.
std::optional<Decimal> firstToleranceIn(std::string_view utf8);

}  // namespace tq
