// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/quoted_text.h"

#include "core/utf8.h"

#include <array>
#include <cstdio>

namespace tq {

bool isControlCharacter(char32_t c)
{
    // C0 and C1 controls, the line and paragraph separators, and the marks, embeddings, overrides
    // and isolates that turn text round ("Trojan Source").
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'\u2028' || c == U'\u2029' || c == U'\u061C' ||
           c == U'\u200E' || c == U'\u200F' || (c >= U'\u202A' && c <= U'\u202E') || (c >= U'\u2066' && c <= U'\u2069');
}

std::string codePointName(char32_t c)
{
    std::array<char, 16> code{};
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c));
    return code.data();
}

namespace {

std::string shown(std::u32string_view text)
{
    std::string shown;
    for (char32_t c : text)
        shown += isControlCharacter(c) ? codePointName(c) : encodeUtf8(std::u32string_view(&c, 1));
    return shown;
}

std::string shownQuoted(std::u32string_view text, std::size_t atMost)
{
    return "„" + shown(text.substr(0, atMost)) + (text.size() > atMost ? "…" : "") + "“";
}

// No file name is longer (NAME_MAX is 255 bytes).
constexpr std::size_t kLongestName = 255;

}  // namespace

std::string quotedText(std::u32string_view text) { return shownQuoted(text, kQuotedCharacters); }

std::string quotedName(std::string_view utf8)
{
    return shownQuoted(decodeUtf8Lenient(utf8, kLongestName + 1), kLongestName);
}

std::string shownText(std::string_view utf8) { return shown(decodeUtf8Lenient(utf8, utf8.size())); }

std::string quotedText(std::string_view utf8)
{
    // One character more than is shown tells whether anything was left out.
    return quotedText(decodeUtf8Lenient(utf8, kQuotedCharacters + 1));
}

}  // namespace tq
