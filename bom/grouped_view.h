// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include "bom/csv_rows.h"

#include <vector>

namespace tq::bom {

// Rows copied from a schematic tool's grouped view: a group row marked "v" (open) or ">" (closed)
// names the group's references and count, and an open group's members follow it, indented by an
// empty first cell. The marks are taken off; an open group with its members is read from them (a
// row per part, the indent taken off), a closed one from its row. Whether the rows were such a view.
bool ungroupRows(std::vector<CsvRow>& rows);

}  // namespace tq::bom
