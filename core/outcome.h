// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tq {

// A result or, when the input was refused, a message for the user (German, one line).
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::string error;

    static Outcome success(T v) { return {std::move(v), {}}; }
    static Outcome failure(std::string message) { return {std::nullopt, std::move(message)}; }

    explicit operator bool() const { return value.has_value(); }
};

}  // namespace tq
