// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tq::bom {

// The designators a hand-made list writes in front of its text: "R2+R14 Widerstand" gives
// "R2,R14", "D1-4 Diode" gives "D1-4", "C3+4 Kondensator" gives "C3,C4", "R7 Widerstand (+R2 auf
// Erweiterung)" gives "R7,R2"; empty when the cell does not begin so.
QString leadingReferences(const QString& cell);

}  // namespace tq::bom
