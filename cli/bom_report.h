// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside cli/.

#include "list_view/list_view.h"
#include "resistor_list/stock_supply.h"
#include "resistor_list/value_groups.h"

#include <string>
#include <vector>

namespace tq::cli {

// The table for people: one row per value (value, count, colours to look for, references,
// hints), then the view's summary line. With `colour`, each band also shows as a block of its colour
// (24-bit terminal colours) before the names. With `supplies` (one per group), a column "Vorrat"
// says what the stock does for each value.
std::string bomTable(const view::ListView& shown, bool colour, const std::vector<GroupSupply>* supplies = nullptr);

// The same as CSV (RFC 4180, UTF-8, comma, CRLF, a header row) for scripts and spreadsheets:
// Referenzen, Anzahl, Ohm, Toleranz, Wert, 4 Ringe, 5 Ringe, Ringe, SMD, Normreihen, Hinweise; with
// `supplies` also Vorrat, Aus dem Vorrat, Kaufen and Teile aus dem Vorrat.
std::string bomCsv(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>* supplies = nullptr);

}  // namespace tq::cli
