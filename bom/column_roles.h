// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// The columns of a table picked one role at a time, by their names (the trade's vocabulary) and
// what their cells hold: each picker sees a header row and the columns picked before it.

#include "bom/column_content.h"
#include "bom/fitting.h"

#include "core/trade_words.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace tq::bom {

struct TableColumns;

// A row tried as the header, and what the cells below it hold.
class HeaderView {
public:
    HeaderView(const std::vector<CsvRow>& rows, const CellKinds& kinds, std::size_t headerIndex);

    // The columns the roles are looked for in: those the header names, or the rows below fill.
    int width() const { return width_; }
    // A column's name, normalised; empty beyond the header.
    QString name(int column) const;
    // Whether a column's name is one lists use (for some role).
    bool known(int column) const;
    int knownCount() const;
    // What a column's cells hold; nothing is known of a column beyond the cells sampled.
    const ColumnContent& content(int column) const;
    // Rows below the header that name designators in `column` but none in `beside`.
    int designatorsAlone(int column, int beside) const;
    // Whether the header's own cell in `column` looks like a part: designators or a written value.
    bool headerCellLooksLikeAPart(int column) const;
    // The column whose name ranks best among the role's names, or -1.
    int columnNamed(TradeRole role) const;

private:
    const CellKinds& kinds_;
    std::size_t headerIndex_;
    std::vector<QString> names_;
    std::vector<bool> known_;
    std::vector<ColumnContent> contents_;
    int width_ = 0;
};

// Each picker sets its role in `columns`; those that compete for the best column return how well
// it fits, the measure of the header.
double pickReferences(const HeaderView& view, TableColumns& columns);
void pickQuantity(const HeaderView& view, TableColumns& columns);
void pickMoreReferences(const HeaderView& view, TableColumns& columns);
double pickValue(const HeaderView& view, TableColumns& columns);
void pickOtherValue(const HeaderView& view, TableColumns& columns);
// The description, and the value from it where no column gives one (then 0.5, else 0).
double pickDescription(const HeaderView& view, TableColumns& columns);
void pickTolerance(const HeaderView& view, TableColumns& columns);
void pickFootprint(const HeaderView& view, TableColumns& columns);
void pickFitting(const HeaderView& view, TableColumns& columns);
// Notes the columns taken by what they hold rather than by their names.
void markTakenByContent(const HeaderView& view, TableColumns& columns);

// Whether a header cell names a column parts lists have (normalised name).
bool isKnownName(const QString& name);

}  // namespace tq::bom
