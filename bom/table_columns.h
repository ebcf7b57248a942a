// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "csv_rows.h"
#include "raw_part.h"

#include <optional>
#include <vector>

namespace tq::bom {

// Which cell of a row holds what; -1 where the list has no such column.
struct TableColumns {
    int headerIndex = -1;  // the header row among the rows
    int references = -1;
    int value = -1;
    int quantity = -1;
    int tolerance = -1;
    int footprint = -1;
    int doNotPopulate = -1;
    int cellCount = 0;  // cells the header names
};

// Finds the header row among the first rows by its column names, English and German
// (Reference/Designator/Bauteil/Part..., Value/Wert/Comment/Description/Bezeichnung..., Qty/Anzahl...,
// Tolerance/Toleranz, Footprint/Package/Gehäuse, DNP): the first row that names a value column
// and a reference or quantity column. Nothing when no row does.
std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows);

// The rows below the header as parts, leaving out empty rows, section titles, repeated headers and
// total rows.
std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns);

}  // namespace tq::bom
