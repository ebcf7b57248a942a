// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tq {

// A 24-bit colour written as 0xRRGGBB, as on the resistor and the palette labels.
using Rgb = std::uint32_t;

}  // namespace tq
