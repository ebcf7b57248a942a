// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/value_scanner.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tq::scan {

namespace {

// Powers of ten of the letters that scale a value; R marks the point without scaling. The milli
// letter is looked at only where the dialect reads it.
struct ScaleLetter {
    char32_t letter;
    int exponent;
};
constexpr std::array<ScaleLetter, 8> kScaleLetters{{
    {U'R', 0},
    {U'r', 0},
    {U'm', -3},
    {U'k', 3},
    {U'K', 3},
    {U'M', 6},
    {U'G', 9},
    {U'g', 9},
}};

std::optional<int> scaleOf(char32_t c, bool withR, const DialectRules& rules)
{
    if (c == U'm' && !rules.milli)
        return std::nullopt;
    for (const ScaleLetter& s : kScaleLetters) {
        if (s.letter == c && (withR || s.exponent != 0))
            return s.exponent;
    }
    return std::nullopt;
}

const std::string kMilliMessage =
    "Kleines „m“ hieße Milliohm: Megaohm schreibt man „M“ (1M5), einen Dezimalpunkt „R“ (0R47)";

// Prefix and unit in one word, as parts lists spell them out. Longest first.
struct UnitWord {
    std::u32string_view word;
    int exponent;
};
constexpr std::array<UnitWord, 12> kUnitWords{{
    {U"kiloohms", 3},
    {U"kiloohm", 3},
    {U"kilohms", 3},
    {U"kilohm", 3},
    {U"megaohms", 6},
    {U"megaohm", 6},
    {U"megohms", 6},
    {U"megohm", 6},
    {U"milliohms", -3},
    {U"milliohm", -3},
    {U"gigaohms", 9},
    {U"gigaohm", 9},
}};

// The prefix after a number ("k", " M", "Meg"), glued to its unit or standing alone; 0 for none.
// A letter that begins a longer word ("10 kHz", "1 Mohm" aside) is no prefix and stays unread.
Outcome<int> readPrefix(Scanner& s)
{
    const std::size_t start = s.position();
    s.skipBlanks();
    if (s.rules().megWord && s.takeWord(U"meg"))
        return Outcome<int>::success(6);
    if (s.rules().unitWords) {
        for (const UnitWord& word : kUnitWords) {
            if (s.takeWord(word.word))
                return Outcome<int>::success(word.exponent);
        }
    }
    if (s.peek() == U'm' && !s.rules().milli)
        return Outcome<int>::failure(kMilliMessage);
    if (const auto scale = scaleOf(s.peek(), false, s.rules())) {
        const std::size_t atLetter = s.position();
        s.advance();
        if (!isAsciiLetter(s.peek()))
            return Outcome<int>::success(*scale);
        if (takeUnit(s, true)) {
            s.rewind(atLetter + 1);
            return Outcome<int>::success(*scale);
        }
    }
    s.rewind(start);
    return Outcome<int>::success(0);
}

}  // namespace

Decimal scaled(const Decimal& d, int exponent) { return Decimal::of(d.mantissa(), d.exponent() + exponent); }

bool takeUnit(Scanner& s, bool allowR)
{
    const std::size_t start = s.position();
    s.skipBlanks();
    if (s.peek() == kOmega || s.peek() == kOhmSign) {
        s.advance();
        return true;
    }
    if (s.takeWord(U"ohms") || s.takeWord(U"ohm"))
        return true;
    if (allowR && (s.peek() == U'R' || s.peek() == U'r') && !isAsciiLetter(s.peek(1)) && !isDigit(s.peek(1))) {
        s.advance();
        return true;
    }
    s.rewind(start);
    return false;
}

Outcome<Decimal> notUnderstood(const Scanner& s, std::size_t from)
{
    return Outcome<Decimal>::failure(s.quote(from) + " ist kein Widerstandswert");
}

// Tolerances written glued to a value, as in "10k1%".
bool isCommonTolerance(std::string digits)
{
    std::replace(digits.begin(), digits.end(), ',', '.');
    for (std::string_view common : {"0.05", "0.1", "0.25", "0.5", "1", "2", "5", "10", "20"}) {
        if (digits == common)
            return true;
    }
    return false;
}

Outcome<Decimal> readValue(Scanner& s)
{
    const std::size_t start = s.position();
    const std::string integral = s.takeNumber();
    const bool leadingR = integral.empty() && (s.peek() == U'R' || s.peek() == U'r') && isDigit(s.peek(1));
    if (integral.empty() && !leadingR) {
        if (s.peek() == U'm' && isDigit(s.peek(1)) && !s.rules().milli)
            return Outcome<Decimal>::failure(kMilliMessage);
        return notUnderstood(s, start);
    }
    if ((s.peek() == U'e' || s.peek() == U'E') && (isDigit(s.peek(1)) || s.peek(1) == U'+' || s.peek(1) == U'-'))
        return Outcome<Decimal>::failure("Exponenten wie in " + s.quote(start) +
                                         " gibt es hier nicht: 1e3 schreibt man 1k");

    // Letter code: the letter stands where the decimal point would.
    if (s.peek() == U'm' && isDigit(s.peek(1)) && !s.rules().milli)
        return Outcome<Decimal>::failure(kMilliMessage);
    if (const auto scale = scaleOf(s.peek(), true, s.rules()); scale && isDigit(s.peek(1))) {
        s.advance();
        const std::size_t afterLetter = s.position();
        const std::string fraction = s.takeNumber();
        // "100R1%" is 100 Ω 1 %; "4R7%" stays unread, 7 % being no tolerance anyone makes.
        if (s.rules().gluedTolerance && s.peek() == U'%' && !integral.empty() && isCommonTolerance(fraction)) {
            const auto number = parseDecimal(integral);
            if (!number)
                return notUnderstood(s, start);
            s.rewind(afterLetter);
            return Outcome<Decimal>::success(scaled(*number, *scale));
        }
        if (integral.find_first_of(".,") != std::string::npos)
            return notUnderstood(s, start);
        const auto number = parseDecimal((integral.empty() ? "0" : integral) + "." + fraction);
        if (!number)
            return notUnderstood(s, start);
        takeUnit(s, false);
        return Outcome<Decimal>::success(scaled(*number, *scale));
    }

    const auto number = parseDecimal(integral);
    if (!number) {
        // Well formed, so it failed on its length.
        if (integral.find_first_of("0123456789") != std::string::npos &&
            integral.find_first_of(".,") == integral.find_last_of(".,"))
            return Outcome<Decimal>::failure("Zu viele Ziffern in " + s.quote(start) + " (höchstens 18)");
        return notUnderstood(s, start);
    }
    const auto exponent = readPrefix(s);
    if (!exponent)
        return Outcome<Decimal>::failure(exponent.error);
    takeUnit(s, true);
    return Outcome<Decimal>::success(scaled(*number, *exponent.value));
}

std::optional<Decimal> toleranceIn(std::u32string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i]) || (i > 0 && (isDigit(text[i - 1]) || isSeparator(text[i - 1]))))
            continue;
        std::string number;
        std::size_t j = i;
        while (j < text.size() &&
               (isDigit(text[j]) || (isSeparator(text[j]) && j + 1 < text.size() && isDigit(text[j + 1]))))
            number += static_cast<char>(text[j++]);
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && text[j] == U'%')
            return parseDecimal(number);
    }
    return std::nullopt;
}

// Units of other parts than resistors, lower case.
constexpr std::u32string_view kOtherUnits[] = {U"f",  U"pf", U"nf", U"uf", U"µf",  U"h",   U"mh",
                                               U"uh", U"µh", U"nh", U"hz", U"khz", U"mhz", U"ghz",
                                               U"v",  U"mv", U"kv", U"a",  U"ma",  U"ua",  U"µa"};

bool otherUnitFollows(std::u32string_view rest)
{
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    std::u32string word;
    // The micro sign and the Greek mu, which lists write alike.
    for (; i < rest.size() && (isAsciiLetter(rest[i]) || rest[i] == U'µ' || rest[i] == U'μ'); ++i)
        word += rest[i] == U'μ' ? U'µ' : asciiLower(rest[i]);
    return std::find(std::begin(kOtherUnits), std::end(kOtherUnits), word) != std::end(kOtherUnits);
}

}  // namespace tq::scan
