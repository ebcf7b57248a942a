// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/value_groups.h"

#include <QCollator>

#include <string>
#include <vector>

namespace tq::view {

// Compares texts as people count: numbers by their value, letters without regard to case.
const QCollator& naturalCollator();

// Whether `a` comes before `b` as people count: "R4" before "R10", "R2" before "r3".
bool naturalLess(const std::string& a, const std::string& b);

// The resistors grouped by value, each value's references in natural order: "R1, R4, R10", not
// "R1, R10, R4" nor as the list happened to name them.
std::vector<ValueGroup> groupsInNaturalOrder(const std::vector<ListedResistor>& resistors,
                                             std::optional<Mode> bands = std::nullopt);

}  // namespace tq::view
