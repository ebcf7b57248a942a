// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace tq {

// One resistor row of a parts list, as read.
struct ListedResistor {
    std::vector<std::string> references;  // may be empty when the list gives only a count
    int quantity = 1;                     // the references' count where there are any
    int withoutReference = 0;             // parts the row's quantity counts beyond its references
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;
    bool surfaceMount = false;
    std::string package;  // "0805", "SMD", "0207" where the row names one
    int line = 0;         // where the row starts in the file, from 1
    bool byHand = false;  // its value typed by the user for a row that could not be read
};

// A resistor row whose value could not be read, and why.
struct UnreadableRow {
    int line = 0;
    std::vector<std::string> references;  // may be empty
    std::string reason;
    std::string column;  // where the value was read: "Spalte 4 „Part“"; may be empty
    std::string cell;    // the value's cell, when the reason quotes less of it; may be empty
};

// The fixed resistors of a parts list.
struct PartsList {
    std::vector<ListedResistor> resistors;
    int leftOutAsDnp = 0;  // resistors marked do-not-populate
    std::vector<UnreadableRow> unreadable;
    int leftOutAsOther = 0;  // other parts: capacitors, chips, pots, ...
    // The first few of them as "C1 „100n“", to say what a list without resistors holds.
    std::vector<std::string> otherExamples;
    // The references left out, so that a builder knows what else belongs in the bag (the first
    // thousand).
    std::vector<std::string> dnpReferences;
    std::vector<std::string> otherReferences;
    // How the list was read where a reader should check it: columns taken by what they hold.
    std::vector<std::string> notes;
    // A table's header, and the column its values were read from (-1: none), for the user to
    // choose another; empty for lists that are no table (schematics, free text).
    std::vector<std::string> columnNames;
    int valueColumn = -1;
};

}  // namespace tq
