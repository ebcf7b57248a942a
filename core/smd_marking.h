// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"

#include <optional>
#include <string>

namespace tq {

// What is printed on a surface-mount resistor of this value: three digits for two significant
// digits at 2 % or more (or an unknown tolerance): "472" is 4.7 K; four digits for 1 % and finer
// or three significant digits: "4991" is 4.99 K; "R" stands for the point below 10 Ω (three
// digits) or 100 Ω (four): "4R7", "49R9"; for an E96 value at 1 % and finer also the EIA-96 code,
// "1002 oder 01C". "000" for 0 Ω. Nothing for a value no marking shows.
std::optional<std::string> smdMarking(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent);

}  // namespace tq
