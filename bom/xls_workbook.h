// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Excel's older .xls, read by the helper program tarvo-quarnel-xls (xls_reader/) in a process of
// its own: whatever a damaged file does to the library there, here it is one line of German.

#include "bom/spreadsheet.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tq::bom {

// Whether the bytes are a compound document, as .xls workbooks are.
bool isXlsWorkbook(const QByteArray& bytes);

// Where the helper lies: with the program's private modules (the build tree has the same layout).
QString xlsHelperPath();

// The sheets of the workbook `bytes`, as `helper` reads them within 15 seconds and 64 MB of
// output; a reading that stops (`stop`, reading_stop.h) ends the helper.
Outcome<std::vector<Sheet>> readXlsWorkbook(const QByteArray& bytes, const QString& helper = xlsHelperPath(),
                                            ReadingStop* stop = nullptr);

}  // namespace tq::bom
