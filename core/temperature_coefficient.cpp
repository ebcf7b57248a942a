// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/temperature_coefficient.h"

#include "core/palette.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tq {

namespace {

// ppm/K by palette index, black to gold; 0 where the colour is no coefficient band.
constexpr std::array<int, kPaletteSize> kPpmPerKelvin{250, 100, 50, 15, 25, 20, 10, 5, 1, 0, 0, 0};

}  // namespace

std::optional<int> temperatureCoefficient(int colour)
{
    const int ppm = kPpmPerKelvin[static_cast<std::size_t>(colour)];
    return ppm ? std::optional<int>(ppm) : std::nullopt;
}

std::optional<int> temperatureCoefficientColour(int ppmPerKelvin)
{
    const auto* found = std::find(kPpmPerKelvin.begin(), kPpmPerKelvin.end(), ppmPerKelvin);
    if (ppmPerKelvin <= 0 || found == kPpmPerKelvin.end())
        return std::nullopt;
    return static_cast<int>(found - kPpmPerKelvin.begin());
}

std::string knownTemperatureCoefficients()
{
    std::vector<int> known;
    for (int ppm : kPpmPerKelvin) {
        if (ppm)
            known.push_back(ppm);
    }
    std::sort(known.begin(), known.end());
    std::string text;
    for (int ppm : known)
        text += (text.empty() ? "" : ", ") + std::to_string(ppm);
    return text;
}

}  // namespace tq
