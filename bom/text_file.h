// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QString>

namespace tq::bom {

// What may be read: on the command line also a pipe or a device (standard input for "-", a
// process substitution); in the window only a regular file, since a pipe without a writer would
// hold the window until one came.
enum class ListSource { AnyFile, RegularFileOnly };

// The bytes of a file, or of standard input for "-", at most kMaxListBytes.
Outcome<QByteArray> readListFile(const QString& path, ListSource source = ListSource::AnyFile);

// The text of a parts list as UTF-8 without a byte-order mark: UTF-8 with or without one, UTF-16
// with or without one (as spreadsheets save "Unicode text", EasyEDA its lists), else the legacy
// code page uchardet finds (Windows-1252, Windows-1250, Shift_JIS, GB18030, ...). Refuses a binary
// file (NUL bytes or many control characters) and UTF-16 that is cut off or broken.
Outcome<QByteArray> listText(const QByteArray& bytes);

}  // namespace tq::bom
