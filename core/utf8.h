// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tq {

// Decodes UTF-8; nothing for malformed, overlong or surrogate sequences.
std::optional<std::u32string> decodeUtf8(std::string_view bytes);

// Decodes at most `atMost` code points of UTF-8, each byte that starts no valid sequence as U+FFFD.
std::u32string decodeUtf8Lenient(std::string_view bytes, std::size_t atMost);

std::string encodeUtf8(std::u32string_view text);

}  // namespace tq
