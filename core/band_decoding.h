// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_code.h"
#include "core/band_entry.h"
#include "core/rgb.h"

#include <array>

#include <string>
#include <string_view>

namespace tq {

// What the window would show for a sequence of picks: the picks go one by one through the
// band-entry engine (RX) on a display of its own, so no other code turns bands into texts.
struct DecodedBands {
    std::string valueText;
    std::string toleranceText;
    int refusedPicks = 0;  // silver or gold where a digit belongs
};

// Expects palette indexes 0-11. Starts from a reset display of the mode. A whole resistor without
// a tolerance band shows kNoToleranceBandText as its tolerance.
DecodedBands decodeBands(const BandCode& code);

// What the window's drawing shows of a resistor: the body and band colours the engine sets.
struct BandDrawing {
    Rgb body = 0;
    std::array<Rgb, kBandSlots> bands{};
    bool slot3Visible = false;
};

// The same picks through the engine, for the drawing: what the window would draw for them.
BandDrawing drawBands(const BandCode& code);

// The line that names a resistor's value and tolerance: value text, "Ω", a blank, tolerance text
// ("4.7 KΩ 5 %", "470 Ω 2 %").
std::string valueLine(std::string_view valueText, std::string_view toleranceText);

}  // namespace tq
