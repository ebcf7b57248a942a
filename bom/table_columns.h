// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/csv_rows.h"
#include "bom/fitting.h"
#include "bom/raw_part.h"

#include <optional>
#include <string>
#include <vector>

namespace tq::bom {

// Roles are looked for among the first columns (no parts list has more) and shown by the cells of
// the first rows below the header.
inline constexpr int kMaxColumns = 100;
inline constexpr std::size_t kSampleRows = 300;

// Which cell of a row holds what; -1 where the list has no such column.
struct TableColumns {
    int headerIndex = -1;  // the header row among the rows
    int references = -1;
    int moreReferences = -1;  // a second column of designators (one per board), read with the first
    int value = -1;
    int quantity = -1;
    int tolerance = -1;
    int footprint = -1;
    int doNotPopulate = -1;  // a column that says whether the part is fitted, either way round
    FittingColumn fitting = FittingColumn::None;
    int description = -1;
    // A second column named for values (original and modified, one per variant). Where the names
    // say which one the list builds, `value` is that one; otherwise `valueColumnUnclear`, and a row
    // whose two cells differ is not read.
    int otherValue = -1;
    bool valueColumnUnclear = false;
    int referencesInText = -1;  // without a reference column: text that begins with them ("R1 Widerstand")
    int cellCount = 0;          // cells the header names
    // Taken by what the cells hold, not by a known column name.
    bool referencesByContent = false;
    bool valueByContent = false;
    bool valueFromDescription = false;  // no column holds values; the description is read
};

// Whether a header cell names a column parts lists have, in any of the languages known here.
bool isKnownColumnName(const QString& cell);

// Finds the header row among the first rows and what each column holds, by the cells below it
// (designators, part values, counts, tolerances) with the column names as hints, in English,
// German, French, Italian, Spanish, Dutch, Polish, Czech, Japanese and Chinese. The header is the
// row whose columns make the best list: a value column and a reference or quantity column. Nothing
// when no row makes one.
std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows);

// "R1,R2,R3,10k" under "Reference,Value": references written unquoted into a comma list fill the
// cells after their own. In rows with more cells than the header, designators of the reference
// cell's letters after it are put back into it. Whether any row changed.
bool joinSpilledReferences(std::vector<CsvRow>& rows, const TableColumns& columns);

// A column as messages name it: "Spalte 4 „Part“" (the name quoted as user input is, control
// characters shown as codes), "Spalte 4" where the header leaves it unnamed.
std::string columnCalled(const QStringList& header, int column);

// The rows below the header as parts, leaving out empty rows, section titles, repeated headers and
// total rows.
std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns);

}  // namespace tq::bom
