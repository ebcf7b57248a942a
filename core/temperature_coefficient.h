// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>

namespace tq {

// The sixth band of a six-band resistor: its temperature coefficient in ppm/K (IEC 60062), or
// nothing for the colours that stand for none (white, silver, gold). Expects a palette index.
std::optional<int> temperatureCoefficient(int colour);

// The colour of a temperature coefficient, or nothing when no band stands for it.
std::optional<int> temperatureCoefficientColour(int ppmPerKelvin);

// The coefficients a band can show, ascending: "1, 5, 10, 15, 20, 25, 50, 100, 250".
std::string knownTemperatureCoefficients();

}  // namespace tq
