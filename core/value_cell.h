// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// A parts list's value cell: the value with what lists write around it, and the marks of a part
// that is not fitted.

#include "core/outcome.h"
#include "core/value_notation.h"

#include <string_view>

namespace tq {

namespace scan {
// The cell read whole, or refused with the reason (reached through readResistance for a
// parts list's dialect).
Outcome<ResistanceNotation> readCell(std::string_view utf8);
}  // namespace scan

// Whether a cell begins with the value of another kind of part: a capacitance, inductance,
// frequency, voltage or current ("100nF", "10 µH", "2,2 µF", "16 MHz", "3.3V", "0.5 A") or a
// value with its letter as the decimal mark ("4µ7", "2n2").
bool startsWithOtherPartsValue(std::string_view utf8);

// Whether a parts list's value cell marks the part as not fitted: "DNP", "10k (DNP)", "n.b.",
// "nicht bestückt".
bool marksNotFitted(std::string_view utf8);

}  // namespace tq
