// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include "bom/fitting.h"

namespace tq::bom {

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

}  // namespace tq::bom
