// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"

#include <string>

namespace tq {

// Expects a finite v >= 0. Returns its plain decimal text, the same in every locale: "." as the
// separator, rounded to 15 significant digits, no trailing zeros, no exponent, no sign, and no
// zero before the point ("470", "4.7", ".47", "0").
std::string numberText(double v);

// Expects a finite value >= 0. Returns the value text of the resistance: scaled by 1000 up to
// three times with the unit letters K, M, G, then the number text, a blank and the unit ("4.7 K",
// "470 ").
std::string valueText(double ohms);

// The same for an exact value, every digit kept: "123456789.012345678 G", ".47 ".
std::string valueText(const Decimal& ohms);

}  // namespace tq
