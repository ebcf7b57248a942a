// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// What a row's reference and quantity cells say of its parts: the designators, the words around
// them that name no part ("R1-R7 Pullups", "R1, R2 (siehe Plan)", "R11 10k"), and the count.

#include "core/outcome.h"

#include <QStringList>

#include <optional>

namespace tq::bom {

struct ReferenceCell {
    QStringList references;  // designators, ranges expanded, each once
    QStringList notes;       // words that are no designator: a note, a value, "?"
};

// The references of a cell (as readReferences reads them), parted from notes: a word without a
// digit (but "RG", a part named in capitals), one in brackets, or one that reads as a value ("10k")
// is no part. A number after a designator shares its letters ("R2,3,4"); a word with digits of
// another shape ("1R1", "R?2") stays a reference.
Outcome<ReferenceCell> readReferenceCell(const QString& cell);

// The count a quantity cell gives: "7", "7x", "x7", "7 Stk.", "7 pcs", "7.0" (a spreadsheet's
// number). Nothing for an empty cell or one that says something else ("7-10", "ca. 7").
std::optional<long long> quantityOf(const QString& cell);

}  // namespace tq::bom
