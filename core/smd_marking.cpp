// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/smd_marking.h"

#include "core/standard_series.h"

#include <array>

namespace tq {

namespace {

// EIA-96 multiplier letters from 10^-3 to 10^5.
constexpr std::array<char, 9> kEia96Letters{'Z', 'Y', 'X', 'A', 'B', 'C', 'D', 'E', 'F'};
constexpr int kEia96LowestExponent = -3;

// `digits` significant digits of the value, padded with zeros, and the power of ten they need.
struct Digits {
    std::string text;
    int exponent;
};
std::optional<Digits> digitsOf(const Decimal& ohms, int digits)
{
    if (ohms.significantDigits() > digits)
        return std::nullopt;
    std::string text = std::to_string(ohms.mantissa());
    const int padding = digits - static_cast<int>(text.size());
    text.append(static_cast<std::size_t>(padding), '0');
    return Digits{text, ohms.exponent() - padding};
}

// Digits and a multiplier digit ("472"), or the digits with R for the point ("4R7", "R47").
std::optional<std::string> digitCode(const Decimal& ohms, int digits)
{
    const auto d = digitsOf(ohms, digits);
    if (!d || d->exponent > 9 || d->exponent < -digits)
        return std::nullopt;
    if (d->exponent >= 0)
        return d->text + static_cast<char>('0' + d->exponent);
    const auto point = d->text.size() - static_cast<std::size_t>(-d->exponent);
    return d->text.substr(0, point) + "R" + d->text.substr(point);
}

std::optional<std::string> eia96Code(const Decimal& ohms)
{
    const auto position = e96Position(ohms);
    const auto d = digitsOf(ohms, 3);
    if (!position || !d)
        return std::nullopt;
    const int letter = d->exponent - kEia96LowestExponent;
    if (letter < 0 || letter >= static_cast<int>(kEia96Letters.size()))
        return std::nullopt;
    std::string code = *position < 10 ? "0" : "";
    code += std::to_string(*position);
    code += kEia96Letters[static_cast<std::size_t>(letter)];
    return code;
}

}  // namespace

std::optional<std::string> smdMarking(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent)
{
    if (ohms.isZero())
        return "000";
    const bool precise = tolerancePercent && tolerancePercent->toDouble() <= 1.0;
    if (!precise && ohms.significantDigits() <= 2)
        return digitCode(ohms, 2);
    const auto four = digitCode(ohms, 3);
    const auto eia = precise ? eia96Code(ohms) : std::nullopt;
    if (four && eia)
        return *four + " oder " + *eia;
    return four ? four : eia;
}

}  // namespace tq
