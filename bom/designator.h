// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// One designator as lists write them, for every pattern that looks for one: a letter, up to seven
// more letters or "_", a number of up to five digits, perhaps a letter ("R1", "RSET2", "R_12",
// "C3a"). Pieces of patterns, so that a pattern can capture the letters or the number.

#include <QString>

namespace tq::bom {

inline QString designatorLetters() { return QStringLiteral("[A-Za-z][A-Za-z_]{0,7}"); }
inline QString designatorNumber() { return QStringLiteral("\\d{1,5}"); }
// A letter after the number: "C3a", "R12B".
inline QString designatorSuffix() { return QStringLiteral("[A-Za-z]?"); }
inline QString designator() { return designatorLetters() + designatorNumber() + designatorSuffix(); }

}  // namespace tq::bom
