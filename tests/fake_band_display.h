// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_display.h"
#include "core/palette.h"

#include <QString>
#include <QStringList>

#include <array>
#include <string>

// Records what the engine writes, so a test can compare whole display states.
struct DisplayState {
    tq::Rgb body = 0;
    // setBandColour uses at(), so a slot outside 0..4 throws std::out_of_range instead of writing
    // outside the array.
    std::array<tq::Rgb, 5> bands{};
    bool slot3Visible = false;
    std::string value;
    std::string tolerance;

    // The defaulted == compares every field, so a test can check a whole display at once and print
    // both describe() texts when they differ.
    bool operator==(const DisplayState&) const = default;

    QString describe() const
    {
        // Colours are padded to six upper-case hex digits: 0xff0000 gives "#FF0000", and 0 gives
        // "#000000".
        const auto hex = [](tq::Rgb c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')).toUpper(); };
        QStringList colours;
        for (tq::Rgb band : bands)
            colours << hex(band);
        return QStringLiteral("body %1 bands %2 slot3 %3 value \"%4\" tolerance \"%5\"")
            .arg(hex(body), colours.join(QLatin1Char(' ')))
            .arg(slot3Visible ? "shown" : "hidden")
            .arg(QString::fromStdString(value), QString::fromStdString(tolerance));
    }
};

class FakeBandDisplay : public tq::BandDisplay {
public:
    explicit FakeBandDisplay(tq::Mode mode) : mode_(mode) {}

    tq::Mode mode() const override { return mode_; }
    // The palette entry's background stands in for the colour the engine asks for, so expected
    // states can be built from the same palette.
    tq::Rgb paletteColour(int index) const override { return tq::paletteEntry(index).background; }
    void setBodyColour(tq::Rgb colour) override { state.body = colour; }
    void setBandColour(int slot, tq::Rgb colour) override { state.bands.at(static_cast<std::size_t>(slot)) = colour; }
    void setSlot3Visible(bool visible) override { state.slot3Visible = visible; }
    void setValueText(const std::string& text) override { state.value = text; }
    void setToleranceText(const std::string& text) override { state.tolerance = text; }

    DisplayState state;

private:
    tq::Mode mode_;
};
