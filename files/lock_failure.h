// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <string>

class QLockFile;

namespace tq::files {

// Why `lock` (at `path`) could not be taken, in German and as it is: held by a program that runs,
// held by one that is stopped (and how to let it go on), a folder or other file in the lock's
// place, or no rights to make it. Never "another program holds it" when none does.
std::string whyNotLocked(const QLockFile& lock, const QString& path);

}  // namespace tq::files
