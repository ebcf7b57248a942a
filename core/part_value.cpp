// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "part_value.h"

#include "quoted_text.h"
#include "utf8.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace tq {

namespace {

// The cell is decoded to at most this many characters, so anything past them is never read.
constexpr std::size_t kMaxCellCharacters = 200;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isSeparator(char32_t c) { return c == U'.' || c == U','; }
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Besides space and tab, the no-break space, thin space and narrow no-break space count as blanks,
// since they may stand between a number and its unit.
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F'; }
char32_t lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

// The scale a letter stands for in a parts list; R marks the point without scaling.
std::optional<int> scaleOf(char32_t c)
{
    switch (c) {
    case U'R': case U'r': return 0;
    case U'm': return -3;
    case U'k': case U'K': return 3;
    case U'M': return 6;
    case U'G': case U'g': return 9;
    default: return std::nullopt;
    }
}

class Cell {
public:
    explicit Cell(std::u32string text) : text_(std::move(text)) {}
    // Past the end peek() returns U'\0', which is neither digit, letter nor blank, so lookahead
    // needs no bounds check.
    char32_t peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : U'\0'; }
    bool atEnd() const { return pos_ >= text_.size(); }
    void advance(std::size_t n = 1) { pos_ += n; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            advance();
    }
    std::string takeNumber()
    {
        std::string number;
        // A separator is taken only when a digit follows, so "4." yields "4" and leaves the point
        // unread; every character taken is ASCII, so the cast to char loses nothing.
        while (isDigit(peek()) || (isSeparator(peek()) && isDigit(peek(1)))) {
            number += static_cast<char>(peek());
            advance();
        }
        return number;
    }
    // A word, any case, not followed by a letter.
    bool takeWord(std::u32string_view word)
    {
        // Only the text is lowered, so `word` must be given in lower case; "Ohm" and "OHMS" both
        // match.
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (lower(peek(i)) != word[i])
                return false;
        }
        if (isAsciiLetter(peek(word.size())))
            return false;
        advance(word.size());
        return true;
    }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t pos) { pos_ = pos; }
    std::u32string_view rest() const { return std::u32string_view(text_).substr(std::min(pos_, text_.size())); }
    const std::u32string& text() const { return text_; }

private:
    std::u32string text_;
    std::size_t pos_ = 0;
};

// A unit, after blanks or none; the blanks stay unread when no unit follows.
void takeUnit(Cell& c, bool allowR)
{
    const std::size_t start = c.position();
    c.skipBlanks();
    if (c.peek() == U'\u03A9' || c.peek() == U'\u2126') {
        c.advance();
        return;
    }
    if (c.takeWord(U"ohms") || c.takeWord(U"ohm"))
        return;
    // R counts as a unit only as a word of its own; with allowR false, as after a letter code, an
    // R stays unread for the final check, which then refuses "4K7R".
    if (allowR && (c.peek() == U'R' || c.peek() == U'r') && !isAsciiLetter(c.peek(1)) && !isDigit(c.peek(1))) {
        c.advance();
        return;
    }
    c.rewind(start);
}

// The first "5%", "±1 %", "0,1%" in the text.
std::optional<Decimal> toleranceIn(std::u32string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A number is read only from its first digit, so "10,5 %" yields 10,5 and never its tail
        // "5".
        if (!isDigit(text[i]) || (i > 0 && (isDigit(text[i - 1]) || isSeparator(text[i - 1]))))
            continue;
        std::string number;
        std::size_t j = i;
        while (j < text.size() && (isDigit(text[j]) || (isSeparator(text[j]) && j + 1 < text.size() && isDigit(text[j + 1]))))
            number += static_cast<char>(text[j++]);
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && text[j] == U'%')
            return parseDecimal(number);
    }
    return std::nullopt;
}

// Units of other parts than resistors, lower case.
constexpr std::u32string_view kOtherUnits[] = {U"f",  U"pf", U"nf",  U"uf",  U"µf",  U"h",   U"mh",  U"uh",  U"µh",
                                               U"nh", U"hz", U"khz", U"mhz", U"ghz", U"v",   U"mv",  U"kv",  U"a",
                                               U"ma", U"ua", U"µa"};

// Collects the letters (and µ) after the blanks, lowered, and compares the whole word: after "10
// kHz" the reader stops behind "10", the word "khz" is in the list, and the cell is refused.
bool otherUnitFollows(std::u32string_view rest)
{
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    std::u32string word;
    for (; i < rest.size() && (isAsciiLetter(rest[i]) || rest[i] == U'µ'); ++i)
        word += lower(rest[i]);
    return std::find(std::begin(kOtherUnits), std::end(kOtherUnits), word) != std::end(kOtherUnits);
}

}  // namespace

Outcome<PartValue> readPartValue(std::string_view utf8)
{
    using Result = Outcome<PartValue>;
    const std::u32string decoded = decodeUtf8Lenient(utf8, kMaxCellCharacters);
    Cell c(decoded);
    c.skipBlanks();
    const auto notAValue = [&] { return Result::failure(quotedText(c.text()) + " ist kein Widerstandswert"); };
    if (c.atEnd())
        return Result::failure("Kein Wert angegeben");

    std::string integral = c.takeNumber();
    Decimal ohms;
    // Example "4K7": integral "4", K scales by 3 and 7 follows, so "4.7" parses to 47 × 10^-1 and
    // becomes 47 × 10^2 = 4700 Ω; "R47" has no integral and reads "0.47".
    if (const auto scale = scaleOf(c.peek()); scale && isDigit(c.peek(1)) &&
                                              integral.find_first_of(".,") == std::string::npos) {
        // Letter code: the letter stands where the decimal point would ("4K7", "R47", "2m2").
        c.advance();
        const std::string fraction = c.takeNumber();
        const auto number = parseDecimal((integral.empty() ? "0" : integral) + "." + fraction);
        if (!number)
            return notAValue();
        ohms = Decimal::of(number->mantissa(), number->exponent() + *scale);
        takeUnit(c, false);
    } else {
        if (integral.empty())
            return notAValue();
        const auto number = parseDecimal(integral);
        if (!number)
            return Result::failure("Zu viele Ziffern in " + quotedText(c.text()) + " (höchstens 18)");
        const std::size_t afterNumber = c.position();
        c.skipBlanks();
        int exponent = 0;
        // "meg", in any case, is tried before the single letters so that "10Meg" is not taken as M
        // followed by a letter.
        if (c.takeWord(U"meg")) {
            exponent = 6;
        } else if (const auto scale = scaleOf(c.peek()); scale && *scale != 0 && !isAsciiLetter(c.peek(1))) {
            exponent = *scale;
            c.advance();
        } else if (const auto glued = scaleOf(c.peek()); glued && *glued != 0 &&
                                                         (c.peek(1) == U'\u03A9' || c.peek(1) == U'\u2126' ||
                                                          lower(c.peek(1)) == U'o' || c.peek(1) == U'R')) {
            exponent = *glued;  // "10kOhm", "4.7kR"
            c.advance();
        } else {
            // No scale letter: the blanks go back unread so that takeUnit and the final check see
            // them; "22 K 1206" instead takes the K, since a blank follows it.
            c.rewind(afterNumber);
        }
        takeUnit(c, true);
        ohms = Decimal::of(number->mantissa(), number->exponent() + exponent);
    }
    // Whatever follows must not continue the word: "0.2pF", "1N4148", "10uH" are no resistances;
    // nor is a number whose unit, after a blank, is another one ("10 kHz", "100 nF").
    if (isAsciiLetter(c.peek()) || isDigit(c.peek()) || otherUnitFollows(c.rest()))
        return notAValue();
    // The tolerance is searched for only after the value, so the value's own digits are never
    // taken for it: "10kΩ, 1%" gives 1.
    return Result::success({ohms, toleranceIn(c.rest())});
}

std::optional<Decimal> readTolerance(std::string_view utf8)
{
    // Unlike readPartValue, the whole text is searched, from its start.
    return toleranceIn(decodeUtf8Lenient(utf8, kMaxCellCharacters));
}

}  // namespace tq
