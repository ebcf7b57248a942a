// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace tq::files {

// One CSV record (RFC 4180: every cell quoted, CRLF), as the program writes its CSV files. A cell
// that a spreadsheet would run as a formula (a reference from a downloaded list such as
// "=HYPERLINK(…)" or "-R4") is written as text, with a leading apostrophe; numbers stay numbers.
std::string csvRecord(const std::vector<std::string>& cells);

}  // namespace tq::files
