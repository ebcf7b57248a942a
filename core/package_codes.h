// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The package codes a resistor's value cell, footprint or description may name: never a value.

#include <string_view>

namespace tq {

// Chip resistors by their inch size code: surface mount.
inline constexpr std::string_view kChipPackageCodes[]{"01005", "0201", "0402", "0603", "0805", "1206",
                                                      "1210",  "1218", "1812", "2010", "2512"};

// Leaded resistors by their body size (MELF and axial), as "0207" in "DIN0207" or "MF0207".
inline constexpr std::string_view kLeadedBodyCodes[]{"0204", "0207", "0309", "0411", "0414", "0617"};

}  // namespace tq
