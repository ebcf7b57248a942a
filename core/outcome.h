// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tq {

// A result or, when the input was refused or the work failed, a message for the user (German,
// one line). Never to be dropped unlooked at.
template <typename T>
struct [[nodiscard]] Outcome {
    std::optional<T> value;
    std::string error;

    static Outcome success(T v) { return {std::move(v), {}}; }
    static Outcome failure(std::string message) { return {std::nullopt, std::move(message)}; }

    explicit operator bool() const { return value.has_value(); }
};

// Work that yields nothing but may fail, such as writing a file: done, or why not.
template <>
struct [[nodiscard]] Outcome<void> {
    bool done = false;
    std::string error;

    static Outcome success() { return {true, {}}; }
    static Outcome failure(std::string message) { return {false, std::move(message)}; }

    explicit operator bool() const { return done; }
};

}  // namespace tq
