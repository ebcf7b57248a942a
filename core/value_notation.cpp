// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "value_notation.h"

#include "quoted_text.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace tq {

namespace {

constexpr char32_t kOmega = U'\u03A9';
constexpr char32_t kOhmSign = U'\u2126';
constexpr char32_t kPlusMinus = U'\u00B1';
constexpr char32_t kMinusSign = U'\u2212';

// Blanks people put between number, prefix, unit and tolerance, also from formatted documents.
bool isBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isSeparator(char32_t c) { return c == U'.' || c == U','; }
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// Powers of ten of the letters that scale a value; R marks the point without scaling.
struct ScaleLetter {
    char32_t letter;
    int exponent;
};
constexpr std::array<ScaleLetter, 6> kScaleLetters{{
    {U'R', 0}, {U'r', 0}, {U'k', 3}, {U'K', 3}, {U'M', 6}, {U'G', 9},
}};

std::optional<int> scaleOf(char32_t c, bool withR)
{
    for (const ScaleLetter& s : kScaleLetters) {
        if (s.letter == c && (withR || s.exponent != 0))
            return s.exponent;
    }
    return std::nullopt;
}

const std::string kMilliMessage =
    "Kleines „m“ hieße Milliohm: Megaohm schreibt man „M“ (1M5), einen Dezimalpunkt „R“ (0R47)";

// Walks the code points of the text; every refusal quotes what it could not read.
class Scanner {
public:
    explicit Scanner(std::u32string text) : text_(std::move(text)) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    char32_t peek(std::size_t ahead = 0) const
    {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : U'\0';
    }
    void advance(std::size_t n = 1) { pos_ += n; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            advance();
    }
    std::size_t position() const { return pos_; }
    // Whether everything before here is a bare number: no prefix, no unit.
    bool onlyNumberSoFar() const
    {
        return std::all_of(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           [](char32_t c) { return isDigit(c) || isSeparator(c) || isBlank(c); });
    }
    void rewind(std::size_t pos) { pos_ = pos; }

    // Digits and decimal separators from here on, as ASCII.
    std::string takeNumber()
    {
        std::string number;
        while (!atEnd() && (isDigit(peek()) || isSeparator(peek()))) {
            number += static_cast<char>(peek());
            advance();
        }
        return number;
    }

    // Consumes a unit word (case-insensitive) that ends at a word boundary.
    bool takeWord(std::u32string_view word)
    {
        if (text_.size() - pos_ < word.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (asciiLower(text_[pos_ + i]) != word[i])
                return false;
        }
        if (isAsciiLetter(peek(word.size())))
            return false;
        advance(word.size());
        return true;
    }

    // The text from `from` on, shortened for a message.
    std::string quote(std::size_t from) const
    {
        std::u32string_view rest(text_);
        rest.remove_prefix(std::min(from, text_.size()));
        return quotedText(rest);
    }

private:
    std::u32string text_;
    std::size_t pos_ = 0;
};

Decimal scaled(const Decimal& d, int exponent) { return Decimal::of(d.mantissa(), d.exponent() + exponent); }

// "Ω", "Ohm", "Ohms" (any case), and "R" where allowed.
bool takeUnit(Scanner& s, bool allowR)
{
    if (s.peek() == kOmega || s.peek() == kOhmSign) {
        s.advance();
        return true;
    }
    if (allowR && (s.peek() == U'R' || s.peek() == U'r') && !isAsciiLetter(s.peek(1))) {
        s.advance();
        return true;
    }
    return s.takeWord(U"ohms") || s.takeWord(U"ohm");
}

Outcome<Decimal> notUnderstood(const Scanner& s, std::size_t from)
{
    return Outcome<Decimal>::failure(s.quote(from) + " ist kein Widerstandswert");
}

// The value itself: a number with prefix and unit, or a letter code ("4K7", "R47").
Outcome<Decimal> readValue(Scanner& s)
{
    const std::size_t start = s.position();
    const std::string integral = s.takeNumber();
    const bool leadingLetter = integral.empty() && (s.peek() == U'R' || s.peek() == U'r') && isDigit(s.peek(1));
    if (integral.empty() && !leadingLetter) {
        if (s.peek() == U'm' && isDigit(s.peek(1)))
            return Outcome<Decimal>::failure(kMilliMessage);
        return notUnderstood(s, start);
    }
    if ((s.peek() == U'e' || s.peek() == U'E') &&
        (isDigit(s.peek(1)) || s.peek(1) == U'+' || s.peek(1) == U'-'))
        return Outcome<Decimal>::failure("Exponenten wie in " + s.quote(start) +
                                         " gibt es hier nicht: 1e3 schreibt man 1k");

    // Letter code: the letter stands where the decimal point would.
    if (const auto scale = scaleOf(s.peek(), true); scale && isDigit(s.peek(1))) {
        if (integral.find_first_of(".,") != std::string::npos)
            return notUnderstood(s, start);
        s.advance();
        const std::string fraction = s.takeNumber();
        const auto number = parseDecimal(integral + "." + fraction);
        if (!number)
            return notUnderstood(s, start);
        s.skipBlanks();
        takeUnit(s, false);
        return Outcome<Decimal>::success(scaled(*number, *scale));
    }
    if (s.peek() == U'm' && isDigit(s.peek(1)))
        return Outcome<Decimal>::failure(kMilliMessage);

    const auto number = parseDecimal(integral);
    if (!number) {
        // Well formed, so it failed on its length.
        if (integral.find_first_of("0123456789") != std::string::npos &&
            integral.find_first_of(".,") == integral.find_last_of(".,"))
            return Outcome<Decimal>::failure("Zu viele Ziffern in " + s.quote(start) + " (höchstens 18)");
        return notUnderstood(s, start);
    }
    s.skipBlanks();
    int exponent = 0;
    if (const auto scale = scaleOf(s.peek(), false)) {
        exponent = *scale;
        s.advance();
        s.skipBlanks();
    } else if (s.peek() == U'm') {
        return Outcome<Decimal>::failure(kMilliMessage);
    }
    takeUnit(s, true);
    return Outcome<Decimal>::success(scaled(*number, exponent));
}

// A tolerance after the value: an optional "±" or "+-", a number, "%"; or "? %", no tolerance yet.
Outcome<std::optional<Decimal>> readTolerance(Scanner& s)
{
    const std::size_t start = s.position();
    if (s.peek() == kPlusMinus) {
        s.advance();
    } else if (s.peek() == U'+' && s.peek(1) == U'-') {
        s.advance(2);
    } else if (s.peek() == U'+' && s.peek(1) == U'/' && s.peek(2) == U'-') {
        s.advance(3);
    }
    s.skipBlanks();
    const std::string number = s.takeNumber();
    s.skipBlanks();
    if (number.empty() && s.peek() == U'?') {
        // The window's own "? %": a value whose tolerance band is still to come.
        s.advance();
        s.skipBlanks();
        if (s.peek() == U'%') {
            s.advance();
            return Outcome<std::optional<Decimal>>::success(std::nullopt);
        }
        s.rewind(start);
    }
    if (number.empty() || s.peek() != U'%') {
        // A second value is the usual reason; say so.
        s.rewind(start);
        const bool secondValue = static_cast<bool>(readValue(s));
        s.skipBlanks();
        if (secondValue && s.atEnd())
            return Outcome<std::optional<Decimal>>::failure("Zwei Werte: nach dem Wert steht noch " + s.quote(start) +
                                             " (eine Toleranz endet mit %)");
        return Outcome<std::optional<Decimal>>::failure("Nach dem Wert nicht verstanden: " + s.quote(start) +
                                         " (eine Toleranz schreibt man 5 %)");
    }
    s.advance();
    const auto percent = parseDecimal(number);
    if (!percent)
        return Outcome<std::optional<Decimal>>::failure("Toleranz " + s.quote(start) + " nicht verstanden");
    return Outcome<std::optional<Decimal>>::success(*percent);
}

}  // namespace

Outcome<ResistanceNotation> parseResistance(std::string_view utf8)
{
    using Result = Outcome<ResistanceNotation>;
    if (utf8.size() > kMaxNotationBytes)
        return Result::failure("Zu lang für einen Widerstandswert (höchstens " + std::to_string(kMaxNotationBytes) +
                               " Byte in UTF-8)");
    auto text = decodeUtf8(utf8);
    if (!text)
        return Result::failure("Der Text ist kein gültiges UTF-8");
    for (char32_t c : *text) {
        if (isControlCharacter(c))
            return Result::failure("Steuerzeichen " + codePointName(c) + " im Wert");
    }

    Scanner s(std::move(*text));
    s.skipBlanks();
    if (s.atEnd())
        return Result::failure("Kein Wert angegeben");
    if (s.peek() == U'+' || s.peek() == U'-' || s.peek() == kMinusSign || s.peek() == kPlusMinus)
        return Result::failure("Ein Widerstandswert hat kein Vorzeichen: " + s.quote(s.position()));

    auto value = readValue(s);
    if (!value)
        return Result::failure(value.error);
    if (s.peek() == U'%' && s.onlyNumberSoFar())
        return Result::failure("Nur eine Toleranz, kein Wert: " + s.quote(0) + " (den Wert vorn, etwa 4k7 5%)");
    ResistanceNotation notation{*value.value, std::nullopt};
    s.skipBlanks();
    if (!s.atEnd()) {
        auto tolerance = readTolerance(s);
        if (!tolerance)
            return Result::failure(tolerance.error);
        notation.tolerancePercent = *tolerance.value;
        s.skipBlanks();
        if (!s.atEnd())
            return Result::failure("Nach der Toleranz nicht verstanden: " + s.quote(s.position()));
    }
    return Result::success(notation);
}

}  // namespace tq
