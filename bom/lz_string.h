// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// LZ-String's decompressFromBase64, as the interactive HTML parts lists of KiCad boards keep their
// data. Refuses what is no such text, and what would unpack past `limit` characters.

#include "core/outcome.h"

#include <QByteArray>
#include <QString>

namespace tq::bom {

class ReadingStop;

Outcome<QString> decompressLzStringBase64(const QByteArray& base64, qsizetype limit, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
