// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The words of the trade that parts lists, schematics and their columns use, in one table: what
// each word says, in every language the reader knows. Every reader and every place (column names,
// cells, schematic fields) asks here, so that a word means the same wherever it stands.
//
// Words are lower case UTF-8. Where a role is matched as words in a text, a word is a run of
// letters or of digits; a "*" at a word's end lets the word go on ("trimm*": "Trimmer"), at its
// beginning lets it start earlier ("*sicherung": "Feinsicherung"), and blanks between words stand
// for any separator ("r network": "R_Network08").

#include <string>
#include <string_view>
#include <vector>

namespace tq {

enum class TradeRole {
    NotFitted,       // leaves a part out, as a column's name, a cell's mark or in a value: "DNP", "unbestückt"
    NotFittedAlone,  // the same, only as a value cell's whole text: "NB", "NF"
    CellWord,        // a word a value cell may hold beside the value: "Metallschicht", "Yageo", "Ohm"
    Fitted,          // names a column or field that says a part is fitted: "Fitted", "Bestücken"
    No,              // a cell's "no"
    // Column and field names by role, best first; compared whole.
    ReferenceColumn,
    ValueColumn,
    ValueColumnStart,  // value columns also known by a name's beginning: "Wert (Ω)"
    DescriptionColumn,
    QuantityColumn,
    ToleranceColumn,
    FootprintColumn,
    OtherColumn,          // other columns lists name; only to tell a header line
    NeverValueColumn,     // words of names of columns that never hold the value: prices, order numbers
    NotKindColumn,        // words of names of columns that never say what a part is: notes, makers
    BuiltValueColumn,     // of two value columns, words naming the one the board is built with
    ReplacedValueColumn,  // and the one it replaces
    OtherPart,            // words that make a row something other than a fixed resistor
    Purpose,              // a part "for" something: the words after it name what it serves, not what it is
};

// The words of one role, in the table's order.
const std::vector<std::string_view>& tradeWords(TradeRole role);

// The same as UTF-32, for the value scanner.
const std::vector<std::u32string>& tradeWords32(TradeRole role);

}  // namespace tq
