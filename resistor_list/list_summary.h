// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/listed_resistor.h"
#include "resistor_list/value_groups.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tq {

// What a parts list came to, at a glance.
struct ListSummary {
    long long resistors = 0;  // each part once
    std::size_t values = 0;
    int leftOutAsDnp = 0;
    int otherParts = 0;
    std::vector<int> unreadableLines;
    bool namesNoReferences = false;  // resistors with counts alone, as in an order
};

// Expects the groups made of the list's resistors.
ListSummary summarise(const PartsList& list, const std::vector<ValueGroup>& groups);

// "42 Widerstände in 17 Werten; 2 als DNP ausgelassen; 30 andere Bauteile", and for a list of
// counts alone "; die Liste nennt keine Referenzen"
std::string countsText(const ListSummary& summary);

// The counts and, where there are any, the unreadable rows: "…; unlesbar: Zeile 9, 14"
std::string summaryText(const ListSummary& summary);

// "Zeile 9 (R4, R5), Spalte 2 „Value“: „?“ ist kein Widerstandswert", with the whole cell in
// brackets after the column where the reason quotes only its beginning
std::string unreadableRowText(const UnreadableRow& row);

// The parts a sorting sheet does not show, a line per kind with the first references:
// "Als DNP ausgelassen (2): R5, R9", "Keine Festwiderstände (31): C1, C2, … und 29 weitere".
std::vector<std::string> leftOutTexts(const PartsList& list);

}  // namespace tq
