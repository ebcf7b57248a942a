// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace tq::bom {

class ReadingStop;

struct CsvRow {
    int line = 0;  // where the row starts, from 1
    QStringList cells;
};

// Splits UTF-8 text into rows of cells at `delimiter` (libcsv: quoted cells with delimiters,
// doubled quotes and line breaks; CRLF or LF). A quote that is never closed is refused, naming the
// line it opens on. Of a row, the first 1,000 cells are kept.
Outcome<std::vector<CsvRow>> splitCsv(const QByteArray& text, char delimiter, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
