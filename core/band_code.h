// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"
#include "core/outcome.h"
#include "core/palette.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tq {

// A resistor's bands as palette indexes, from the first digit on: the digits (two in four-band
// mode, three in five-band mode), the multiplier, then the tolerance band if it has one.
struct BandCode {
    Mode mode = Mode::FourBand;
    std::vector<int> colours;

    bool operator==(const BandCode&) const = default;
};

// Number of digit bands in a mode.
constexpr int digitBands(Mode mode) { return mode == Mode::FourBand ? 2 : 3; }

// The palette gives this tolerance text to the colours that are no tolerance band of their own;
// it is also the custom for a resistor without a tolerance band.
inline constexpr std::string_view kNoToleranceBandText = "20 %";

// The bands of a resistor, or a German message why there are none: a value with more digits than
// the bands show, below the smallest or above the largest value they show (naming what the other
// band count would do: "4.75 K braucht fünf Ringe"), or a tolerance no band stands for. Without a
// mode, four bands when they show the value, else five. 0 Ω is black in every digit and the
// multiplier; otherwise the first digit is never black. A 20 % tolerance has no band.
Outcome<BandCode> encodeBands(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent,
                              std::optional<Mode> mode = std::nullopt);

// A value entered into a window that shows `current` mode: the bands in that mode when they show
// the value, else in the other mode; the refusal of the current mode when neither does.
Outcome<BandCode> encodeBandsKeeping(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent, Mode current);

// Whether a colour is a tolerance band of its own (brown 1 % ... silver 10 %); false for the
// colours whose tolerance text is the one of no band.
bool isToleranceColour(int index);

// The same bands read from the other end, when that makes a resistor too: expects a whole
// resistor with its tolerance band; its first band must be a tolerance colour, and every band that
// becomes a digit a digit colour, the first of them not black.
std::optional<BandCode> readBackwards(const BandCode& code);

// The value of the digit and multiplier bands of a code (the tolerance band, if any, aside); none
// while they are not all there or a digit band holds silver or gold.
std::optional<Decimal> ohmsOf(const BandCode& code);

// Four-band mode for 3 colours (no tolerance band) or 4, five-band mode for 5.
std::optional<Mode> modeForColourCount(std::size_t count);

}  // namespace tq
