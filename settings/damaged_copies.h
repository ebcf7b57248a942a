// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tq::settings {

// How many damaged copies stay beside the store; the oldest go first.
inline constexpr int kDamagedCopiesKept = 3;

// Moves a settings file that cannot be the store aside, under a name of its own
// ("<file>.damaged-<UTC time>-<process>"), so that no copy ever replaces another; then removes the
// oldest copies beyond kDamagedCopiesKept, never the one just made. Returns the copy's path, or
// nothing when the file was not there to move (another instance moved it first).
QString moveDamagedFileAside(const QString& path);

}  // namespace tq::settings
