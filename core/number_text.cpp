// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tq {

namespace {

// The precision given below counts digits after the point, so 14 gives 15 significant digits:
// 0.047 becomes "4.70000000000000e-02".
constexpr int kSignificantDigits = 15;

}  // namespace

std::string numberText(double v)
{
    if (v == 0.0)
        return "0";

    // Scientific form gives the correctly rounded 15 significant digits and the exponent;
    // to_chars is locale-independent, unlike printf.
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const auto ePos = sci.find('e');

    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars takes a minus sign but not a plus, so the plus is dropped first.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    std::string intPart;
    std::string fraction;
    // For 0.047, exponent -2 gives one leading zero, the fraction "0470000…" is trimmed to "047",
    // and the integer part stays empty: ".047".
    if (exponent < 0) {
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= static_cast<int>(digits.size())) {
        intPart = digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(exponent + 1));
        fraction = digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? intPart : intPart + "." + fraction;
}

std::string valueText(double ohms)
{
    double v = ohms;
    std::string_view unit;
    for (std::string_view letter : {"K", "M", "G"}) {
        // Stops once v is below 1000: 4700 becomes 4.7 with K, while 999 keeps no letter.
        if (std::trunc(v / 1000.0) <= 0.0)
            break;
        v /= 1000.0;
        unit = letter;
    }
    return numberText(v) + " " + std::string(unit);
}

std::string valueText(const Decimal& ohms)
{
    Decimal v = ohms;
    std::string_view unit;
    for (std::string_view letter : {"K", "M", "G"}) {
        // The sum counts the digits before the point: 47 × 10^2 gives 2 + 2 = 4, so it becomes 47
        // × 10^-1 with K; shifting the exponent by 3 is exact.
        if (v.significantDigits() + v.exponent() < 4)  // below 1000
            break;
        v = Decimal::of(v.mantissa(), v.exponent() - 3);
        unit = letter;
    }
    std::string number = v.toString();
    // Matches numberText, which writes no zero before the point.
    if (number.starts_with("0."))
        number.erase(0, 1);
    return number + " " + std::string(unit);
}

}  // namespace tq
