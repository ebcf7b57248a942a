// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_code.h"
#include "core/band_display.h"

#include <vector>

namespace tq {

inline constexpr int kBandSlots = 5;
inline constexpr int kToleranceSlot = 4;

// The band-entry engine: turns picked palette colours, one at a time, into painted bands,
// a value text and a tolerance text on a BandDisplay.
//
// Slot roles: four-band mode uses slots 0,1 (digits), 2 (multiplier), 4 (tolerance) and keeps
// slot 3 hidden; five-band mode uses 0,1,2 (digits), 3 (multiplier), 4 (tolerance).
class BandEntry {
public:
    // The display must outlive the engine.
    explicit BandEntry(BandDisplay& display) : display_(display) {}

    // Starts a new entry: slot 0 next, "0 ", "? %", blank bands of the current mode.
    void RR();

    // Expects 0 <= index < kPaletteSize. Applies that colour to the next band; silver and gold
    // are refused in digit slots and then nothing at all changes. After the tolerance band the
    // next accepted colour begins a new resistor.
    void RX(int index);

    // Slot that the next accepted colour goes to, 0-4.
    int RingPos = 0;
    // Resistance in ohms of the bands entered so far, unscaled.
    double RingValue = 0.0;

    // The colours accepted for the resistor being entered, in the mode shown: what a parts list
    // compares with its own values.
    BandCode entered() const { return {display_.mode(), picks_}; }

private:
    BandDisplay& display_;
    std::vector<int> picks_;
};

}  // namespace tq
