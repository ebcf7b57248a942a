// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The scanner under the notation readers: typed text and parts-list cells share it.
// Not for use outside core/.

#include "core/decimal.h"
#include "core/outcome.h"
#include "core/quoted_text.h"
#include "core/value_notation.h"

#include <algorithm>
#include <cstddef>

#include <optional>
#include <string>
#include <string_view>

namespace tq::scan {

inline constexpr char32_t kOmega = U'\u03A9';
inline constexpr char32_t kOhmSign = U'\u2126';
inline constexpr char32_t kPlusMinus = U'\u00B1';
inline constexpr char32_t kMinusSign = U'\u2212';

// A parts list's cell is read up to here; a value and its notes are far shorter.
inline constexpr std::size_t kMaxCellCharacters = 200;

// Blanks people put between number, prefix, unit and tolerance, also from formatted documents and
// tab-separated lists. (Typed text with a tab is refused before it is scanned.)
inline bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2009' || c == U'\u202F';
}
inline bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool isSeparator(char32_t c) { return c == U'.' || c == U','; }
inline bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
inline char32_t asciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// Where the two kinds of writer differ.
struct DialectRules {
    bool milli;                // "m" scales by a thousandth; otherwise it is refused as a slip
    bool megWord;              // "Meg" is mega, as SPICE writes it
    bool separatorNeedsDigit;  // "470, 5%": a separator without a digit after it ends the number
    bool gluedTolerance;       // "100k1%0603": the digits before "%" are the tolerance, not a letter code
    bool unitWords;            // "2.2 Megohm", "4.7 Kiloohm", "100 milliohm"
};

inline constexpr DialectRules rulesOf(ValueDialect dialect)
{
    return dialect == ValueDialect::Typed ? DialectRules{false, false, false, false, false}
                                          : DialectRules{true, true, true, true, true};
}

// Walks the code points of the text; every refusal quotes what it could not read.
class Scanner {
public:
    Scanner(std::u32string text, const DialectRules& rules) : text_(std::move(text)), rules_(rules) {}

    const DialectRules& rules() const { return rules_; }
    bool atEnd() const { return pos_ >= text_.size(); }
    char32_t peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : U'\0'; }
    void advance(std::size_t n = 1) { pos_ += n; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            advance();
    }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t pos) { pos_ = pos; }
    std::u32string_view rest() const { return std::u32string_view(text_).substr(std::min(pos_, text_.size())); }
    std::u32string_view between(std::size_t from, std::size_t to) const
    {
        return std::u32string_view(text_).substr(from, to - from);
    }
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

Decimal scaled(const Decimal& d, int exponent);

// "Ω", "Ohm", "Ohms" (any case), and "R" where allowed and not the start of a word or code; after
// blanks or none. The blanks stay unread when no unit follows.
bool takeUnit(Scanner& s, bool allowR);

Outcome<Decimal> notUnderstood(const Scanner& s, std::size_t from);

// The value itself: a number with prefix and unit, or a letter code ("4K7", "R47").
Outcome<Decimal> readValue(Scanner& s);

// The first "5%", "±1 %", "0,1%" in the text.
std::optional<Decimal> toleranceIn(std::u32string_view text);

// Whether the word after blanks is the unit of another part: "nF", "kHz", "V".
bool otherUnitFollows(std::u32string_view rest);

}  // namespace tq::scan
