// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/utf8.h"

#include <utility>

namespace tq {

namespace {

// The code point at bytes[i] and its length in bytes; nothing for a malformed, overlong or
// surrogate sequence.
std::optional<std::pair<char32_t, std::size_t>> codePointAt(std::string_view bytes, std::size_t i)
{
    // The lead byte fixes the sequence length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three
    // and 11110xxx four. A stray continuation byte or a lead of 0xF8 or more gets nothing.
    // `smallest` is the lowest code point that needs that length.
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off at the end of the text is refused, so no byte past the view is read.
    if (i + length > bytes.size())
        return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits. For "Ω" (0xCE 0xA9): 0xCE & 0x1F is 0x0E, and
        // (0x0E << 6) | 0x29 is 0x3A9.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms fail here: 0xC0 0x80 yields 0, which is below 0x80.
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return std::pair{cp, length};
}

}  // namespace

std::optional<std::u32string> decodeUtf8(std::string_view bytes)
{
    std::u32string out;
    // Each code point takes at least one byte, so the byte count bounds the output.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto next = codePointAt(bytes, i);
        if (!next)
            return std::nullopt;
        out += next->first;
        i += next->second;
    }
    return out;
}

std::u32string decodeUtf8Lenient(std::string_view bytes, std::size_t atMost)
{
    std::u32string out;
    // Only the first `atMost` code points are decoded, and later bytes are never looked at.
    for (std::size_t i = 0; i < bytes.size() && out.size() < atMost;) {
        const auto next = codePointAt(bytes, i);
        out += next ? next->first : U'\uFFFD';
        // After a bad byte it moves on by one byte, so the next byte can start a sequence of its
        // own. A stray 0xA9 before "k" gives U+FFFD, then "k".
        i += next ? next->second : 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace tq
