// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tq::files {

// One CSV record (RFC 4180: every cell quoted, CRLF), as the program writes its CSV files.
std::string csvRecord(const std::vector<std::string>& cells);

}  // namespace tq::files
