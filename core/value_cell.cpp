// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

// A parts list's value cell is read only when every word in it is understood: the value once, and
// around it what lists add (a tolerance, a power, a voltage, a package, a part number, what the
// part is made of, a not-fitted mark). Anything else, a second value or a value that reads two
// ways makes the cell unreadable, with the reason: a guessed value is a wrong part soldered.

#include "core/value_cell.h"

#include "core/package_codes.h"
#include "core/trade_words.h"
#include "core/utf8.h"
#include "core/value_scanner.h"

#include <algorithm>

namespace tq::scan {

namespace {

// Between the words of a cell.
bool isPunctuation(char32_t c)
{
    return c == U',' || c == U';' || c == U'(' || c == U')' || c == U'[' || c == U']' || c == U'/' || c == U'|';
}
bool endsWord(char32_t c) { return c == U'\0' || isBlank(c) || isPunctuation(c); }

void skipBetweenWords(Scanner& s)
{
    while (!s.atEnd() && (isBlank(s.peek()) || isPunctuation(s.peek())))
        s.advance();
}

// The word from here to the next blank or punctuation mark.
std::u32string wordAt(const Scanner& s)
{
    std::u32string word;
    for (std::size_t i = 0; !endsWord(s.peek(i)); ++i)
        word += s.peek(i);
    return word;
}

bool isVulgarFraction(char32_t c) { return c == U'¼' || c == U'½' || c == U'⅛' || c == U'¾'; }

// A number as ratings write it: "0,25", "1/4", "¼", "250".
bool takeRatingNumber(Scanner& s)
{
    if (isVulgarFraction(s.peek())) {
        s.advance();
        return true;
    }
    if (!isDigit(s.peek()))
        return false;
    s.takeNumber();
    if (s.peek() == U'/' && isDigit(s.peek(1))) {
        s.advance();
        s.takeNumber();
    }
    return true;
}

// A rating after its number: "W", "mW", "Watt", "V", "kV", "ppm", "ppm/K", "ppm/°C".
bool takeRatingUnit(Scanner& s)
{
    s.skipBlanks();
    for (std::u32string_view unit : {U"ppm/°c", U"ppm/k", U"ppm", U"watt", U"mw", U"kw", U"w", U"kv", U"v"}) {
        if (s.takeWord(unit))
            return true;
    }
    return false;
}

bool takeRating(Scanner& s)
{
    const std::size_t start = s.position();
    if (takeRatingNumber(s) && takeRatingUnit(s) && endsWord(s.peek()))
        return true;
    s.rewind(start);
    return false;
}

// "5%", "±1 %", "+/-0,1%", "1 %".
std::optional<Decimal> takeTolerance(Scanner& s)
{
    const std::size_t start = s.position();
    if (s.peek() == kPlusMinus)
        s.advance();
    else if (s.peek() == U'+' && s.peek(1) == U'-')
        s.advance(2);
    else if (s.peek() == U'+' && s.peek(1) == U'/' && s.peek(2) == U'-')
        s.advance(3);
    s.skipBlanks();
    const std::string number = s.takeNumber();
    s.skipBlanks();
    if (!number.empty() && s.peek() == U'%') {
        s.advance();
        if (const auto percent = parseDecimal(number))
            return percent;
    }
    s.rewind(start);
    return std::nullopt;
}

bool takeKnownWord(Scanner& s)
{
    const auto take = [&s](std::u32string_view word) {
        const std::size_t start = s.position();
        if (s.takeWord(word)) {
            if (endsWord(s.peek()))
                return true;
            s.rewind(start);
        }
        return false;
    };
    static const std::vector<std::u32string>& cellWords = tradeWords32(TradeRole::CellWord);
    static const std::vector<std::u32string>& notFitted = tradeWords32(TradeRole::NotFitted);
    for (std::u32string_view word : cellWords) {
        if (take(word))
            return true;
    }
    for (std::u32string_view word : notFitted) {
        if (take(word))
            return true;
    }
    return false;
}

// A package name, alone or in a footprint: "0603", "R0805", "R_0805_2012Metric", "R-US_R1206".
// Never a value. Letters, "_" or "-" before the code; after it nothing, one or two letters, or
// "_"/"-" and more of the footprint's name.
bool isPackageName(std::u32string_view word)
{
    const auto isJoiner = [](char32_t c) { return c == U'_' || c == U'-'; };
    for (std::string_view chipCode : kChipPackageCodes) {
        const std::u32string code(chipCode.begin(), chipCode.end());
        const std::size_t at = word.find(code);
        if (at == std::u32string_view::npos)
            continue;
        const std::u32string_view before = word.substr(0, at);
        const std::u32string_view after = word.substr(at + code.size());
        if (!std::all_of(before.begin(), before.end(), [&](char32_t c) { return isAsciiLetter(c) || isJoiner(c); }))
            continue;
        if (after.empty() ||
            (after.size() <= 2 &&
             std::all_of(after.begin(), after.end(), [](char32_t c) { return isAsciiLetter(c); })) ||
            (isJoiner(after.front()) && std::all_of(after.begin(), after.end(), [&](char32_t c) {
                 return isAsciiLetter(c) || isDigit(c) || isJoiner(c);
             })))
            return true;
    }
    return false;
}

bool takePackage(Scanner& s)
{
    const std::u32string word = wordAt(s);
    if (word.empty() || !isPackageName(word))
        return false;
    s.advance(word.size());
    return true;
}

// A maker's part number: "RC0603FR-0710KL", "CRCW06031K00FKEA". Starts with a letter, holds two
// letters and two digits at least, and is too long for a value or a letter code.
bool takePartNumber(Scanner& s)
{
    const std::u32string word = wordAt(s);
    if (word.size() < 6 || !isAsciiLetter(word[0]))
        return false;
    int letters = 0;
    int digits = 0;
    for (char32_t c : word) {
        if (isAsciiLetter(c))
            ++letters;
        else if (isDigit(c))
            ++digits;
        else if (c != U'-' && c != U'_' && c != U'.')
            return false;
    }
    if (letters < 2 || digits < 2)
        return false;
    s.advance(word.size());
    return true;
}

// "1.000", "4,700": a thousands separator or a decimal point, and so 1000 or 1 Ω.
bool readsTwoWays(std::u32string_view value)
{
    std::size_t i = 0;
    while (i < value.size() && isDigit(value[i]))
        ++i;
    if (i == 0 || i > 3 || value[0] == U'0' || i == value.size() || !isSeparator(value[i]))
        return false;
    std::size_t fraction = 0;
    for (++i; i < value.size() && isDigit(value[i]); ++i)
        ++fraction;
    if (fraction != 3)
        return false;
    // Only a bare number: "1.000k" has a prefix and so a decimal point.
    for (; i < value.size(); ++i) {
        if (isAsciiLetter(value[i]) && value[i] != U'o' && value[i] != U'O')
            return false;
    }
    return true;
}

// "R330": 0.33 Ω by IEC 60062, but many lists mean 330 Ω with an R before it.
bool leadingRReadsTwoWays(std::u32string_view value)
{
    if (value.size() < 4 || (value[0] != U'R' && value[0] != U'r') || value[1] == U'0')
        return false;
    std::size_t digits = 0;
    while (1 + digits < value.size() && isDigit(value[1 + digits]))
        ++digits;
    return digits >= 3 && 1 + digits == value.size();
}

// "1m5", "10m": a small "m" with no unit after it is milli by the letter, but many lists mean mega.
// The number as written, with a decimal comma, when it reads so; nothing otherwise.
std::optional<std::u32string> milliOrMegaNumber(std::u32string_view value)
{
    const std::size_t m = value.find(U'm');
    if (m == std::u32string_view::npos || m == 0 || !isDigit(value[m - 1]))
        return std::nullopt;
    const std::u32string_view after = value.substr(m + 1);
    if (!std::all_of(after.begin(), after.end(), isDigit))
        return std::nullopt;
    std::u32string number(value.substr(0, m));
    std::replace(number.begin(), number.end(), U'.', U',');
    if (!after.empty())
        number += U',' + std::u32string(after);
    return number;
}

// "680,1W", "4k7,1W": the comma parts the value from a power. "0,25W" and "2,5W" stay powers.
std::u32string withRatingsParted(std::u32string text)
{
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != U',' || !isDigit(text[i - 1]))
            continue;
        std::size_t wordStart = i;
        while (wordStart > 0 && !endsWord(text[wordStart - 1]))
            --wordStart;
        const std::u32string_view before = std::u32string_view(text).substr(wordStart, i - wordStart);
        const bool hasLetter = std::any_of(before.begin(), before.end(), [](char32_t c) { return !isDigit(c); });
        if (!hasLetter && (before.size() < 2 || before[0] == U'0'))
            continue;
        Scanner rest(text.substr(i + 1), rulesOf(ValueDialect::PartsList));
        if (takeRating(rest))
            text[i] = U' ';
    }
    return text;
}

// "R121", "C5": a designator a note names.
bool isDesignatorWord(std::u32string_view word)
{
    std::size_t letters = 0;
    while (letters < word.size() && isAsciiLetter(word[letters]))
        ++letters;
    std::size_t digits = 0;
    while (letters + digits < word.size() && isDigit(word[letters + digits]))
        ++digits;
    return letters >= 1 && letters <= 3 && digits >= 1 && letters + digits == word.size();
}

// "(5% ok)", "(5% ok, except R121,R124)": words in brackets about the part, which name no value
// (only tolerances, ratings and designators have digits) and hold a word that is none of a value
// cell's words. Such a note says nothing of what the part is; a bracket of known words ("(1%)",
// "(DNP)") or with any other number is read like the rest of the cell.
bool isNote(std::u32string_view inside)
{
    Scanner s{std::u32string(inside), rulesOf(ValueDialect::PartsList)};
    bool unknownWord = false;
    for (skipBetweenWords(s); !s.atEnd(); skipBetweenWords(s)) {
        if (takeTolerance(s) || takeRating(s) || takeKnownWord(s) || takePackage(s))
            continue;
        const std::u32string word = wordAt(s);
        if (word.empty())
            return false;
        if (std::any_of(word.begin(), word.end(), isDigit) && !isDesignatorWord(word))
            return false;
        unknownWord = true;
        s.advance(word.size());
    }
    return unknownWord;
}

// The cell without its notes in brackets.
std::u32string withoutNotes(std::u32string text)
{
    for (std::size_t open = text.find(U'('); open != std::u32string::npos; open = text.find(U'(', open + 1)) {
        const std::size_t close = text.find(U')', open + 1);
        if (close == std::u32string::npos)
            break;
        const std::u32string_view inside = std::u32string_view(text).substr(open + 1, close - open - 1);
        if (inside.find(U'(') == std::u32string_view::npos && isNote(inside))
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(open),
                      text.begin() + static_cast<std::ptrdiff_t>(close) + 1, U' ');
    }
    return text;
}

}  // namespace

Outcome<ResistanceNotation> readCell(std::string_view utf8)
{
    using Result = Outcome<ResistanceNotation>;
    Scanner s(withRatingsParted(withoutNotes(decodeUtf8Lenient(utf8, kMaxCellCharacters))),
              rulesOf(ValueDialect::PartsList));
    skipBetweenWords(s);
    if (s.atEnd())
        return Result::failure("Kein Wert angegeben");

    std::optional<Decimal> ohms;
    std::optional<Decimal> tolerance;
    bool smallMAsMilli = false;
    while (!s.atEnd()) {
        const std::size_t start = s.position();
        if (const auto percent = takeTolerance(s)) {
            if (tolerance && !(*tolerance == *percent))
                return Result::failure("Zwei Toleranzen in " + s.quote(0));
            tolerance = percent;
        } else if (takeRating(s) || takeKnownWord(s) || takePackage(s) || takePartNumber(s)) {
        } else {
            const bool secondValue = ohms.has_value();
            auto value = readValue(s);
            if (!value)
                return Result::failure(ohms ? "Nach dem Wert nicht verstanden: " + s.quote(start) : value.error);
            // Whatever follows must not continue the word: "0.2pF", "1N4148", "10uH", "4µ7" are no
            // resistances; nor is a number whose unit, after a blank, is another one ("100 nF").
            // A tolerance may be glued to the value ("100k1%0603").
            const std::u32string_view rest = s.rest();
            const std::size_t numberEnd = rest.find_first_not_of(U"0123456789.,");
            const bool toleranceFollows =
                numberEnd != 0 && numberEnd != std::u32string_view::npos && rest[numberEnd] == U'%';
            if (s.peek() == U'+' && isDigit(s.peek(1))) {
                // "10k+1k": two parts in series, or one of two values; either way not one resistor.
                s.advance();
                if (readValue(s))
                    return Result::failure(s.quote(0) + " nennt zwei Widerstände: welcher gilt?");
                return Result::failure(s.quote(start) + " ist kein Widerstandswert");
            }
            if (!(endsWord(s.peek()) || toleranceFollows) || otherUnitFollows(rest))
                return Result::failure(s.quote(start) + " ist kein Widerstandswert");
            if (secondValue)
                return Result::failure("Zwei Werte in " + s.quote(0) + ": welcher gilt?");
            const std::u32string_view written = s.between(start, s.position());
            if (readsTwoWays(written))
                return Result::failure(s.quote(start) +
                                       " liest sich zwei Weisen: mit Tausendertrennzeichen "
                                       "oder Dezimalzeichen");
            if (leadingRReadsTwoWays(written))
                return Result::failure(s.quote(start) +
                                       " liest sich zwei Weisen: nach IEC 60062 ist R330 "
                                       "0,33 Ω, viele Listen meinen 330 Ω");
            if (const auto number = milliOrMegaNumber(written)) {
                // Over 0.1 Ω by milli, it would be over 100 MΩ by mega: no value for a board.
                if (value.value->toDouble() > 0.1) {
                    smallMAsMilli = true;
                } else {
                    const std::string shown = encodeUtf8(*number);
                    return Result::failure(s.quote(start) + " liest sich zwei Weisen: " + shown +
                                           " mΩ (kleines „m“ heißt Milli) oder " + shown +
                                           " MΩ, wie viele Listen es meinen");
                }
            }
            ohms = *value.value;
        }
        if (s.position() == start)
            return Result::failure("Nicht verstanden: " + s.quote(start));
        skipBetweenWords(s);
    }
    if (!ohms)
        return Result::failure(s.quote(0) + " nennt keinen Widerstandswert");
    return Result::success({*ohms, tolerance, smallMAsMilli});
}

}  // namespace tq::scan

namespace tq {

bool startsWithOtherPartsValue(std::string_view utf8)
{
    using namespace scan;
    // The beginning is enough; a cell of megabytes is not decoded whole for it.
    constexpr std::size_t kLooked = 64;
    Scanner s(decodeUtf8Lenient(utf8.substr(0, kLooked), kLooked), rulesOf(ValueDialect::PartsList));
    s.skipBlanks();
    if (!isDigit(s.peek()) || s.takeNumber().empty())
        return false;
    const char32_t mark = s.peek();
    if ((mark == U'p' || mark == U'n' || mark == U'u' || mark == U'µ' || mark == U'μ') && isDigit(s.peek(1)))
        return true;
    return otherUnitFollows(s.rest());
}

bool marksNotFitted(std::string_view utf8)
{
    using namespace scan;
    Scanner s(decodeUtf8Lenient(utf8, kMaxCellCharacters), rulesOf(ValueDialect::PartsList));
    for (skipBetweenWords(s); !s.atEnd(); skipBetweenWords(s)) {
        for (std::u32string_view word : tradeWords32(TradeRole::NotFitted)) {
            if (s.takeWord(word) && endsWord(s.peek()))
                return true;
        }
        s.advance(std::max<std::size_t>(1, wordAt(s).size()));
    }
    return false;
}

}  // namespace tq
