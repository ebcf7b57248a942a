// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/decimal.h"

#include <charconv>

namespace tq {

std::string Decimal::toString() const
{
    std::string digits = std::to_string(mantissa_);
    if (exponent_ >= 0)
        return isZero() ? digits : digits + std::string(static_cast<std::size_t>(exponent_), '0');
    const auto fractionDigits = static_cast<std::size_t>(-exponent_);
    if (digits.size() <= fractionDigits)
        digits.insert(0, fractionDigits - digits.size() + 1, '0');
    digits.insert(digits.size() - fractionDigits, 1, '.');
    return digits;
}

double Decimal::toDouble() const
{
    // from_chars rounds correctly, which mantissa * pow(10, e) would not.
    const std::string text = std::to_string(mantissa_) + "e" + std::to_string(exponent_);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<Decimal> parseDecimal(std::string_view text)
{
    std::int64_t mantissa = 0;
    int digits = 0;
    int zeros = 0;  // zeros after the last non-zero digit: they count only if a digit follows
    int fractionDigits = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (char c : text) {
        if (c == '.' || c == ',') {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        seenDigit = true;
        if (seenSeparator)
            ++fractionDigits;
        if (mantissa == 0 && c == '0')
            continue;  // leading zeros carry no digit
        if (c == '0') {
            ++zeros;
            continue;
        }
        digits += zeros + 1;
        if (digits > Decimal::kMaxDigits)
            return std::nullopt;
        for (; zeros > 0; --zeros)
            mantissa *= 10;
        mantissa = mantissa * 10 + (c - '0');
    }
    if (!seenDigit)
        return std::nullopt;
    // Trailing zeros are no precision: 4700 and 4.7000 need no more digits than 47.
    return Decimal::of(mantissa, zeros - fractionDigits);
}

}  // namespace tq
