// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside cli/.

#include <string>
#include <vector>

namespace tq::cli {

// One CSV record (RFC 4180: every cell quoted, CRLF) as the command line writes them.
std::string csvRecord(const std::vector<std::string>& cells);

}  // namespace tq::cli
