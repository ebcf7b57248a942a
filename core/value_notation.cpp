// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/value_notation.h"

#include "core/utf8.h"
#include "core/value_cell.h"
#include "core/value_scanner.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace tq {

using namespace scan;

namespace {

// A typed tolerance after the value: an optional "±" or "+-", a number, "%"; or "? %", no
// tolerance yet.
Outcome<std::optional<Decimal>> readTypedTolerance(Scanner& s)
{
    using Result = Outcome<std::optional<Decimal>>;
    // `start` is kept so every refused branch can rewind and quote from the tolerance's beginning.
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
    // "? %" counts only when no number was taken. A "?" without "%" rewinds and then fails below,
    // because the number is empty.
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
    // The text is read again as a value to choose the message. For "4k7 2k2", readValue takes
    // "2k2" and reaches the end, so it reports two values. Any other text gets the general
    // message.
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
    // This takes the "%". parseDecimal can still refuse the number's form.
    s.advance();
    const auto percent = parseDecimal(number);
    if (!percent)
        return Result::failure("Toleranz " + s.quote(start) + " nicht verstanden");
    return Result::success(*percent);
}

Outcome<ResistanceNotation> readTyped(std::string_view utf8)
{
    using Result = Outcome<ResistanceNotation>;
    // The byte length is checked before decoding, so an overlong text is never decoded.
    if (utf8.size() > kMaxNotationBytes)
        return Result::failure("Zu lang für einen Widerstandswert (höchstens " + std::to_string(kMaxNotationBytes) +
                               " Byte in UTF-8)");
    // The decoding is strict: typed text with malformed UTF-8 is refused whole, while cells and
    // tolerance columns decode leniently.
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
    // A sign is refused before readValue, with the quote starting at the sign.
    if (s.peek() == U'+' || s.peek() == U'-' || s.peek() == kMinusSign || s.peek() == kPlusMinus)
        return Result::failure("Ein Widerstandswert hat kein Vorzeichen: " + s.quote(s.position()));

    auto value = readValue(s);
    if (!value)
        return Result::failure(value.error);
    s.skipBlanks();
    // For "5%", readValue takes 5 and stops at "%". If nothing but a number was read, the text is
    // a tolerance without a value.
    if (s.peek() == U'%' && s.onlyNumberSoFar())
        return Result::failure("Nur eine Toleranz, kein Wert: " + s.quote(0) + " (den Wert vorn, etwa 4k7 5%)");
    ResistanceNotation notation{*value.value, std::nullopt};
    if (!s.atEnd()) {
        auto tolerance = readTypedTolerance(s);
        if (!tolerance)
            return Result::failure(tolerance.error);
        // "? %" succeeds with no tolerance, so the field stays empty while the text is accepted.
        notation.tolerancePercent = *tolerance.value;
        s.skipBlanks();
        if (!s.atEnd())
            return Result::failure("Nach der Toleranz nicht verstanden: " + s.quote(s.position()));
    }
    return Result::success(notation);
}

}  // namespace

Outcome<ResistanceNotation> readResistance(std::string_view utf8, ValueDialect dialect)
{
    // Typed takes the strict path here; PartsList goes to readCell.
    return dialect == ValueDialect::Typed ? readTyped(utf8) : scan::readCell(utf8);
}

std::optional<Decimal> firstToleranceIn(std::string_view utf8)
{
    // Decoding stops after kMaxCellCharacters code points, and malformed bytes become U+FFFD, so a
    // damaged cell can still yield its tolerance.
    return toleranceIn(decodeUtf8Lenient(utf8, kMaxCellCharacters));
}

}  // namespace tq
