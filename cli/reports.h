// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside cli/.

#include "core/decimal.h"
#include "core/outcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq::cli {

// What --encode adds to four colours meant as five bands without a tolerance band, which read
// alone would be a four-band resistor with one; --decode reads it back.
inline constexpr std::string_view kFiveWithoutToleranceNote = "(5 Ringe, ohne Toleranzring)";

// What --decode prints for colour words: the value line as the window shows it, for six bands the
// temperature coefficient, the standard series that hold the value, and for four and five bands
// the reading from the other end where that is a resistor too. Each line ends with a newline.
// `bands` (4, 5 or 6) says how to read the colours; without it 3 or 4 colours are four bands, 5
// five and 6 six, and kFiveWithoutToleranceNote after the colours makes four colours five bands.
// Refused: a wrong count, an unknown colour, silver or gold where a digit belongs, a sixth band
// that stands for no temperature coefficient.
Outcome<std::string> decodeReport(const std::vector<std::string>& words, std::optional<int> bands);

// What --encode prints for a written value: the colours in band order (German names), followed by
// kFiveWithoutToleranceNote where four colours mean five bands, then the series line. `bands` is
// 4, 5 or 6 or chosen; six bands need a tolerance with a band of its own and `ppmPerKelvin`.
Outcome<std::string> encodeReport(const std::string& notation, std::optional<int> bands,
                                  std::optional<int> ppmPerKelvin);

// "Normwert in E6, E12, E24, E192" or "Kein Normwert (in keiner E-Reihe)".
std::string seriesLine(const Decimal& ohms);

}  // namespace tq::cli
