// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Columns and fields that say whether a part is fitted. Some say it is not ("DNP": "x" leaves the
// part out), others that it is ("Fitted", "Bestücken": "No" leaves it out); the same cell means
// the opposite in each.

#include "bom/raw_part.h"

#include <QString>
#include <QStringList>

namespace tq::bom {

enum class FittingColumn {
    None,
    NotFitted,  // "DNP", "Do not populate", "Nicht bestücken"
    Fitted,     // "Fitted", "Populate", "Bestücken", "Mount"
};

// What a column or field of that name says, in the languages the reader knows.
FittingColumn fittingColumnNamed(const QString& name);

// Whether `cell` in such a column leaves the part out. An empty cell never does.
bool leftOutBy(FittingColumn column, const QString& cell);

// A named field of a schematic's part or netlist component: the tolerance ("Tolerance", "Tol",
// "Toleranz"; the names of a table's tolerance column) and fitting fields go where they belong; any other field's text
// to `described`.
void takeField(RawPart& part, const QString& name, const QString& text, QStringList& described);

}  // namespace tq::bom
