// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "core/stock_kits.h"

#include <QString>

#include <string>
#include <vector>

namespace tq::stock {

// A stock as read, with what a reader should know about it.
struct LoadedStock {
    std::vector<StockDrawer> drawers;  // ascending, one per value
    std::vector<std::string> notes;    // rows of a list that could not be read, and so are not in it
};

// The stock named on the command line or chosen in the window: a built-in kit by its name, a
// stock file (a header "Wert,Anzahl[,Toleranz]"), or any parts list the reader takes, its values
// with their quantities (a value listed with several tolerances is one drawer with the widest).
// Refused with one German line: a name that is neither a file nor a kit, a file that cannot be
// read, a damaged stock file.
Outcome<LoadedStock> loadStock(const QString& fileOrKit);

}  // namespace tq::stock
