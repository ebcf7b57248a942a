// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/column_content.h"
#include "bom/csv_rows.h"
#include "bom/header_columns.h"
#include "bom/raw_part.h"

#include <optional>
#include <string>
#include <vector>

namespace tq::bom {

class ReadingStop;

// Whether a header cell names a column parts lists have, in any of the languages known here.
bool isKnownColumnName(const QString& cell);

// Finds the header row among the first rows and what each column holds, by the cells below it
// (designators, part values, counts, tolerances) with the column names as hints, in English,
// German, French, Italian, Spanish, Dutch, Polish, Czech, Japanese and Chinese. The header is the
// row whose columns make the best list: a value column and a reference or quantity column. Nothing
// when no row makes one.
std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows, const ReadingStop* stop = nullptr);

// "R1,R2,R3,10k" under "Reference,Value": references written unquoted into a comma list fill the
// cells after their own. In rows with more cells than the header, designators of the reference
// cell's letters after it are put back into it. Whether any row changed.
bool joinSpilledReferences(std::vector<CsvRow>& rows, const TableColumns& columns);

// A column as messages name it: "Spalte 4 „Part“" (the name quoted as user input is, control
// characters shown as codes), "Spalte 4" where the header leaves it unnamed.
std::string columnCalled(const QStringList& header, int column);

// The rows below the header as parts, leaving out empty rows, section titles, repeated headers and
// total rows.
std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns,
                                      const ReadingStop* stop = nullptr);

}  // namespace tq::bom
