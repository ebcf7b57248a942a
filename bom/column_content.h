// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// What the cells of a table's first rows hold (designators, values, counts, tolerances), looked at
// once per cell, and what a column's cells hold together: what a header's columns are judged by.

#include "bom/csv_rows.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace tq::bom {

class ReadingStop;

// What the cells of one column hold, as shares of its non-empty cells.
struct ColumnContent {
    double designators = 0;         // "R1", "R1, R2", "R7-R16"
    double leadingDesignators = 0;  // designators first, perhaps a note after them
    double values = 0;              // part values, a number first: "4k7", "100nF", "2,2 µF", "470"
    double writtenValues = 0;       // part values with a prefix, unit or letter code: not a bare number
    double integers = 0;
    double tolerances = 0;  // "1%"
    double distinct = 0;
    bool counting = false;  // 1, 2, 3, ...: a row number
    int filled = 0;
};

// What one cell looks like, found once per cell.
struct CellKind {
    bool filled = false;
    bool designators = false;
    bool leadingDesignator = false;  // "R1-R7 Pullups", "R11 Mpp-set": designators, then a note
    bool integer = false;
    int valueWeight = 0;        // 2: a part value; 1: a bare number, which might be a count or a price
    bool writtenValue = false;  // a value with a prefix, unit or letter code
    bool tolerance = false;
    long long number = -1;
};

// Whether the cell holds designators only: "R1", "R1, R2", "R7-R16", "R21 to R30".
bool isDesignatorList(const QString& cell);

// The kinds of the cells of the first rows, each looked at once however many header rows are tried.
class CellKinds {
public:
    CellKinds(const std::vector<CsvRow>& rows, std::size_t rowCount, const ReadingStop* stop);
    std::size_t rowCount() const { return kinds_.size(); }
    // Rows beyond those looked at (a reading stopped early) hold nothing.
    int width(std::size_t row) const { return row < kinds_.size() ? static_cast<int>(kinds_[row].size()) : 0; }
    const CellKind& at(std::size_t row, int column) const
    {
        static const CellKind empty;
        return column < width(row) ? kinds_[row][static_cast<std::size_t>(column)] : empty;
    }
    QString text(std::size_t row, int column) const { return rows_[row].cells.value(column).trimmed(); }

private:
    const std::vector<CsvRow>& rows_;
    std::vector<std::vector<CellKind>> kinds_;
};

// What the cells of `column` hold, from `firstRow` on, over the rows a header is judged by.
ColumnContent contentOf(const CellKinds& kinds, std::size_t firstRow, int column);

}  // namespace tq::bom
