// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tq {

// How much of what the user wrote a message repeats.
inline constexpr std::size_t kQuotedCharacters = 20;

// A piece of user input for a message, in German quotes: at most kQuotedCharacters characters
// and "…" when there was more; control characters (and the marks that turn text round, U+202E
// and its kin) shown as "U+001B", so that a message never moves the cursor, changes a terminal's
// state or reads backwards; bytes that are no UTF-8 as U+FFFD.
std::string quotedText(std::string_view utf8);
std::string quotedText(std::u32string_view text);

// The user's own file name, whole, in German quotes, control characters shown as for user input.
std::string quotedName(std::string_view utf8);

// A text from a file, whole and unquoted, control characters shown as for user input.
std::string shownText(std::string_view utf8);

// "U+001B": the code of a character, at least four hex digits.
std::string codePointName(char32_t c);

// Whether a character is a control character (C0, DEL, C1, line and paragraph separators).
bool isControlCharacter(char32_t c);

}  // namespace tq
