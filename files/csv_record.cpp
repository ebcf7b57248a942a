// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/csv_record.h"

#include <csv.h>

namespace tq::files {

std::string csvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (const std::string& cell : cells) {
        // libcsv quotes every cell and doubles the quotes in it.
        std::string quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), cell.data(), cell.size()));
        record += (record.empty() ? "" : ",") + quoted;
    }
    return record + "\r\n";
}

}  // namespace tq::files
