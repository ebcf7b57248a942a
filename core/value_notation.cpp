// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "value_notation.h"

#include "quoted_text.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace tq {

namespace {

constexpr char32_t kOmega = U'\u03A9';
constexpr char32_t kOhmSign = U'\u2126';
constexpr char32_t kPlusMinus = U'\u00B1';
constexpr char32_t kMinusSign = U'\u2212';

// A parts list's cell is read up to here; a value and its notes are far shorter.
constexpr std::size_t kMaxCellCharacters = 200;

// Blanks people put between number, prefix, unit and tolerance, also from formatted documents and
// tab-separated lists. (Typed text with a tab is refused before it is scanned.)
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isSeparator(char32_t c) { return c == U'.' || c == U','; }
bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// Where the two kinds of writer differ.
struct DialectRules {
    bool milli;                // "m" scales by a thousandth; otherwise it is refused as a slip
    bool megWord;              // "Meg" is mega, as SPICE writes it
    bool separatorNeedsDigit;  // "470, 5%": a separator without a digit after it ends the number
    bool gluedTolerance;       // "100k1%0603": the digits before "%" are the tolerance, not a letter code
};

constexpr DialectRules rulesOf(ValueDialect dialect)
{
    return dialect == ValueDialect::Typed ? DialectRules{false, false, false, false}
                                         : DialectRules{true, true, true, true};
}

// Powers of ten of the letters that scale a value; R marks the point without scaling. The milli
// letter is looked at only where the dialect reads it.
struct ScaleLetter {
    char32_t letter;
    int exponent;
};
constexpr std::array<ScaleLetter, 8> kScaleLetters{{
    {U'R', 0}, {U'r', 0}, {U'm', -3}, {U'k', 3}, {U'K', 3}, {U'M', 6}, {U'G', 9}, {U'g', 9},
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

// Walks the code points of the text; every refusal quotes what it could not read.
class Scanner {
public:
    Scanner(std::u32string text, const DialectRules& rules) : text_(std::move(text)), rules_(rules) {}

    const DialectRules& rules() const { return rules_; }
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
    void rewind(std::size_t pos) { pos_ = pos; }
    std::u32string_view rest() const { return std::u32string_view(text_).substr(std::min(pos_, text_.size())); }
    // Whether everything before here is a bare number: no prefix, no unit.
    bool onlyNumberSoFar() const
    {
        return std::all_of(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           [](char32_t c) { return isDigit(c) || isSeparator(c) || isBlank(c); });
    }

    // Digits and decimal separators from here on, as ASCII.
    std::string takeNumber()
    {
        std::string number;
        while (isDigit(peek()) || (isSeparator(peek()) && (!rules_.separatorNeedsDigit || isDigit(peek(1))))) {
            number += static_cast<char>(peek());
            advance();
        }
        return number;
    }

    // Consumes a word (case-insensitive) that ends at a word boundary.
    bool takeWord(std::u32string_view word)
    {
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (asciiLower(peek(i)) != word[i])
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
    DialectRules rules_;
    std::size_t pos_ = 0;
};

Decimal scaled(const Decimal& d, int exponent) { return Decimal::of(d.mantissa(), d.exponent() + exponent); }

// "Ω", "Ohm", "Ohms" (any case), and "R" where allowed and not the start of a word or code; after
// blanks or none. The blanks stay unread when no unit follows.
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

// The prefix after a number ("k", " M", "Meg"), glued to its unit or standing alone; 0 for none.
// A letter that begins a longer word ("10 kHz", "1 Mohm" aside) is no prefix and stays unread.
Outcome<int> readPrefix(Scanner& s)
{
    const std::size_t start = s.position();
    s.skipBlanks();
    if (s.rules().megWord && s.takeWord(U"meg"))
        return Outcome<int>::success(6);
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

// The value itself: a number with prefix and unit, or a letter code ("4K7", "R47").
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
    if ((s.peek() == U'e' || s.peek() == U'E') &&
        (isDigit(s.peek(1)) || s.peek(1) == U'+' || s.peek(1) == U'-'))
        return Outcome<Decimal>::failure("Exponenten wie in " + s.quote(start) +
                                         " gibt es hier nicht: 1e3 schreibt man 1k");

    // Letter code: the letter stands where the decimal point would.
    if (s.peek() == U'm' && isDigit(s.peek(1)) && !s.rules().milli)
        return Outcome<Decimal>::failure(kMilliMessage);
    if (const auto scale = scaleOf(s.peek(), true, s.rules()); scale && isDigit(s.peek(1))) {
        if (integral.find_first_of(".,") != std::string::npos)
            return notUnderstood(s, start);
        s.advance();
        const std::size_t afterLetter = s.position();
        const std::string fraction = s.takeNumber();
        if (s.rules().gluedTolerance && s.peek() == U'%' && !integral.empty()) {
            const auto number = parseDecimal(integral);
            if (!number || *scale == 0)
                return notUnderstood(s, start);
            s.rewind(afterLetter);
            return Outcome<Decimal>::success(scaled(*number, *scale));
        }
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

// A typed tolerance after the value: an optional "±" or "+-", a number, "%"; or "? %", no
// tolerance yet.
Outcome<std::optional<Decimal>> readTypedTolerance(Scanner& s)
{
    using Result = Outcome<std::optional<Decimal>>;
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
            return Result::success(std::nullopt);
        }
        s.rewind(start);
    }
    if (number.empty() || s.peek() != U'%') {
        // A second value is the usual reason; say so.
        s.rewind(start);
        const bool secondValue = static_cast<bool>(readValue(s));
        s.skipBlanks();
        if (secondValue && s.atEnd())
            return Result::failure("Zwei Werte: nach dem Wert steht noch " + s.quote(start) +
                                   " (eine Toleranz endet mit %)");
        return Result::failure("Nach dem Wert nicht verstanden: " + s.quote(start) +
                               " (eine Toleranz schreibt man 5 %)");
    }
    s.advance();
    const auto percent = parseDecimal(number);
    if (!percent)
        return Result::failure("Toleranz " + s.quote(start) + " nicht verstanden");
    return Result::success(*percent);
}

// The first "5%", "±1 %", "0,1%" in the text.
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
constexpr std::u32string_view kOtherUnits[] = {U"f",  U"pf", U"nf",  U"uf",  U"µf",  U"h",   U"mh",  U"uh",  U"µh",
                                               U"nh", U"hz", U"khz", U"mhz", U"ghz", U"v",   U"mv",  U"kv",  U"a",
                                               U"ma", U"ua", U"µa"};

bool otherUnitFollows(std::u32string_view rest)
{
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i]))
        ++i;
    std::u32string word;
    for (; i < rest.size() && (isAsciiLetter(rest[i]) || rest[i] == U'µ'); ++i)
        word += asciiLower(rest[i]);
    return std::find(std::begin(kOtherUnits), std::end(kOtherUnits), word) != std::end(kOtherUnits);
}

Outcome<ResistanceNotation> readTyped(std::string_view utf8)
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

    Scanner s(std::move(*text), rulesOf(ValueDialect::Typed));
    s.skipBlanks();
    if (s.atEnd())
        return Result::failure("Kein Wert angegeben");
    if (s.peek() == U'+' || s.peek() == U'-' || s.peek() == kMinusSign || s.peek() == kPlusMinus)
        return Result::failure("Ein Widerstandswert hat kein Vorzeichen: " + s.quote(s.position()));

    auto value = readValue(s);
    if (!value)
        return Result::failure(value.error);
    s.skipBlanks();
    if (s.peek() == U'%' && s.onlyNumberSoFar())
        return Result::failure("Nur eine Toleranz, kein Wert: " + s.quote(0) + " (den Wert vorn, etwa 4k7 5%)");
    ResistanceNotation notation{*value.value, std::nullopt};
    if (!s.atEnd()) {
        auto tolerance = readTypedTolerance(s);
        if (!tolerance)
            return Result::failure(tolerance.error);
        notation.tolerancePercent = *tolerance.value;
        s.skipBlanks();
        if (!s.atEnd())
            return Result::failure("Nach der Toleranz nicht verstanden: " + s.quote(s.position()));
    }
    return Result::success(notation);
}

Outcome<ResistanceNotation> readCell(std::string_view utf8)
{
    using Result = Outcome<ResistanceNotation>;
    Scanner s(decodeUtf8Lenient(utf8, kMaxCellCharacters), rulesOf(ValueDialect::PartsList));
    s.skipBlanks();
    if (s.atEnd())
        return Result::failure("Kein Wert angegeben");
    const std::size_t start = s.position();
    auto value = readValue(s);
    if (!value)
        return Result::failure(value.error);
    // Whatever follows must not continue the word: "0.2pF", "1N4148", "10uH" are no resistances;
    // nor is a number whose unit, after a blank, is another one ("10 kHz", "100 nF").
    // ...unless it is a tolerance glued to the value ("100k1%0603").
    const std::size_t numberEnd = s.rest().find_first_not_of(U"0123456789.,");
    const bool toleranceFollows = numberEnd != 0 && numberEnd != std::u32string_view::npos && s.rest()[numberEnd] == U'%';
    if (isAsciiLetter(s.peek()) || (isDigit(s.peek()) && !toleranceFollows) || otherUnitFollows(s.rest()))
        return Result::failure(s.quote(start) + " ist kein Widerstandswert");
    return Result::success({*value.value, toleranceIn(s.rest())});
}

}  // namespace

Outcome<ResistanceNotation> readResistance(std::string_view utf8, ValueDialect dialect)
{
    return dialect == ValueDialect::Typed ? readTyped(utf8) : readCell(utf8);
}

std::optional<Decimal> firstToleranceIn(std::string_view utf8)
{
    return toleranceIn(decodeUtf8Lenient(utf8, kMaxCellCharacters));
}

}  // namespace tq
