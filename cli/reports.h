// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "decimal.h"
#include "outcome.h"
#include "palette.h"

#include <optional>
#include <string>
#include <vector>

namespace tq::cli {

// What --decode prints for colour words: the value line as the window shows it, the standard
// series that hold the value, and the reading from the other end where that is a resistor too.
// Each line ends with a newline. Refused: a wrong count, an unknown colour, silver or gold where
// a digit belongs.
Outcome<std::string> decodeReport(const std::vector<std::string>& colourWords);

// What --encode prints for a written value: the colours in band order (German names), then the
// series line.
Outcome<std::string> encodeReport(const std::string& notation, std::optional<Mode> mode);

// "Normwert in E6, E12, E24, E192" or "Kein Normwert (in keiner E-Reihe)".
std::string seriesLine(const Decimal& ohms);

}  // namespace tq::cli
