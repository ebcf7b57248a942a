// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

class QLockFile;

namespace tq::files {

// Takes `lock`, held by other programs for one short read and write at a time. It is tried every
// few milliseconds (Qt's own wait doubles its pauses, so that a waiter among many keeps losing its
// turn), as long as the holders change or one holder has held it less than `patienceMs`; with
// `patienceMs` 0 it is tried once, never waiting (for a window, which must not freeze).
bool takeLock(QLockFile& lock, int patienceMs);

}  // namespace tq::files
