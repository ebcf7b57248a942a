// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// A resistor row whose footprint is no resistor package anyone uses and which no other resistor
// of the list shares ("PVZ3A" among "R1206" rows) is likely a trimmer or another part of a series
// the reader does not know: to be checked by a person, never listed as a fixed resistor.

#include "bom/raw_part.h"

#include <vector>

namespace tq::bom {

// For each part marked in `resistors`, whether its footprint is such an odd one out. Only lists
// whose other resistors name their footprints can tell.
std::vector<bool> oddPackages(const std::vector<RawPart>& parts, const std::vector<bool>& resistors);

// Whether a footprint or package names a resistor's: R_0805, R1206, 0207/10, Axial, MELF, RES_...
bool isResistorPackage(const QString& footprint);

}  // namespace tq::bom
