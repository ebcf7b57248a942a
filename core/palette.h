// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/rgb.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tq {

// What a colour does to the digits when it stands in the multiplier band.
struct Multiplier {
    enum class Op { Multiply, Divide };
    Op op;
    std::int64_t factor;  // exact: 10^0 .. 10^9, or 100 and 10 for silver and gold
};

// One colour of the resistor colour code.
struct PaletteEntry {
    std::string_view caption;       // one character on the palette label
    std::string_view colourName;    // German name with one blank on each side (UTF-8)
    Rgb background;                 // label background and the colour a band receives
    std::optional<Rgb> textColour;  // none: the toolkit's default label text colour
    std::optional<int> digit;       // none for silver and gold
    Multiplier multiplier;
    std::string_view toleranceText;
};

inline constexpr int kPaletteSize = 12;
inline constexpr int kSilver = 10;
inline constexpr int kGold = 11;

enum class Mode { FourBand, FiveBand };

// Colours of a resistor without bands yet: its body and its blank band slots.
struct ModeColours {
    Rgb body;
    Rgb blankBand;
};

namespace detail {
using M = Multiplier;
inline constexpr Rgb kWhiteText = 0xFFFFFF;
inline constexpr auto mul(std::int64_t f) { return M{M::Op::Multiply, f}; }
inline constexpr auto div(std::int64_t f) { return M{M::Op::Divide, f}; }
}  // namespace detail

// The twelve colours, indexed by palette index: 0-9 digit colours black to white, 10 silver, 11 gold.
inline constexpr std::array<PaletteEntry, kPaletteSize> kPalette{{
    {"0", " schwarz ", 0x000000, detail::kWhiteText, 0, detail::mul(1), "20 %"},
    {"1", " braun ", 0x804000, detail::kWhiteText, 1, detail::mul(10), "1 %"},
    {"2", " rot ", 0xFF0000, detail::kWhiteText, 2, detail::mul(100), "2 %"},
    {"3", " orange ", 0xFF8000, std::nullopt, 3, detail::mul(1000), "20 %"},
    {"4", " gelb ", 0xFFFF00, std::nullopt, 4, detail::mul(10000), "20 %"},
    {"5", " grün ", 0x00FF00, std::nullopt, 5, detail::mul(100000), "0.5 %"},
    {"6", " blau ", 0x0000FF, detail::kWhiteText, 6, detail::mul(1000000), "0.25 %"},
    {"7", " violett ", 0xC000C0, detail::kWhiteText, 7, detail::mul(10000000), "0.1 %"},
    {"8", " grau ", 0x707070, detail::kWhiteText, 8, detail::mul(100000000), "20 %"},
    {"9", " weiß ", 0xFFFFFF, std::nullopt, 9, detail::mul(1000000000), "20 %"},
    {"S", " silber ", 0xC0C0C0, std::nullopt, std::nullopt, detail::div(100), "10 %"},
    {"G", " gold ", 0x808000, std::nullopt, std::nullopt, detail::div(10), "5 %"},
}};

// Expects 0 <= index < kPaletteSize; returns that colour's entry.
constexpr const PaletteEntry& paletteEntry(int index) { return kPalette[static_cast<std::size_t>(index)]; }

// Returns the palette index whose colour is `colour`, or nothing (the colours are all distinct).
constexpr std::optional<int> paletteIndexOf(Rgb colour)
{
    for (int i = 0; i < kPaletteSize; ++i) {
        if (kPalette[static_cast<std::size_t>(i)].background == colour)
            return i;
    }
    return std::nullopt;
}

// Returns the body and blank band colours of a resistor in the given mode.
constexpr ModeColours modeColours(Mode mode)
{
    return mode == Mode::FourBand ? ModeColours{0xFFFFC0, 0xFFFF80} : ModeColours{0xE0E0FF, 0xD0D0FF};
}

}  // namespace tq
