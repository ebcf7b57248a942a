// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside ui/.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace tq::ui {

// Asks the X server's clipboard owner for its text (UTF8_STRING) over a connection of its own, and
// waits at most `timeout` for the answer, so that an owner that does not answer (stopped, hung)
// costs no more than that. Nothing when there is no owner, no text, no answer in time, or more than
// `maxBytes` of it. Safe to call on any thread.
std::optional<std::string> readX11Clipboard(const char* display, std::chrono::milliseconds timeout,
                                            std::size_t maxBytes);

}  // namespace tq::ui
