// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/csv_rows.h"
#include "bom/table_columns.h"

#include <QString>

namespace tq::bom {

// The designators a hand-made list writes in front of its text: "R2+R14 Widerstand" gives
// "R2,R14", "D1-4 Diode" gives "D1-4", "C3+4 Kondensator" gives "C3,C4", "R7 Widerstand (+R2 auf
// Erweiterung)" gives "R7,R2"; empty when the cell does not begin so.
QString leadingReferences(const QString& cell);

// In a table without a reference column, the column whose cells mostly begin with designators;
// -1 when there is none.
int columnOfLeadingReferences(const std::vector<CsvRow>& rows, const TableColumns& columns);

}  // namespace tq::bom
