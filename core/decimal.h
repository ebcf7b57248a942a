// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tq {

// An exact non-negative decimal number: mantissa × 10^exponent. Always normalised (no trailing
// zeros in the mantissa, zero has exponent 0), so equal numbers compare equal.
class Decimal {
public:
    // The largest mantissa kept: 18 digits always fit an int64.
    static constexpr int kMaxDigits = 18;

    constexpr Decimal() = default;
    // Expects 0 <= mantissa < 10^18.
    static constexpr Decimal of(std::int64_t mantissa, int exponent = 0)
    {
        Decimal d;
        d.mantissa_ = mantissa;
        d.exponent_ = mantissa == 0 ? 0 : exponent;
        while (d.mantissa_ != 0 && d.mantissa_ % 10 == 0) {
            d.mantissa_ /= 10;
            ++d.exponent_;
        }
        return d;
    }

    constexpr std::int64_t mantissa() const { return mantissa_; }
    constexpr int exponent() const { return exponent_; }
    constexpr bool isZero() const { return mantissa_ == 0; }

    // Number of significant digits; 0 for zero.
    constexpr int significantDigits() const
    {
        int n = 0;
        for (std::int64_t m = mantissa_; m != 0; m /= 10)
            ++n;
        return n;
    }

    // Plain decimal text with "." and no exponent: "4700", "0.47", "0".
    std::string toString() const;
    // The nearest double; for display only, never for arithmetic that must stay exact.
    double toDouble() const;

    constexpr bool operator==(const Decimal&) const = default;

private:
    std::int64_t mantissa_ = 0;
    int exponent_ = 0;
};

// Reads digits with at most one decimal separator ("." or ","), digits on at least one side:
// "4700", "4.7", "0,47", ",47", "4.". Nothing for any other text or more than kMaxDigits
// significant digits.
std::optional<Decimal> parseDecimal(std::string_view text);

}  // namespace tq
