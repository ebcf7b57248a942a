// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/read_options.h"
#include "core/outcome.h"
#include "resistor_list/listed_resistor.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tq::bom {

// Reads a parts list of any kind the table of formats knows (list_formats.h): schematics,
// netlists, spreadsheets, web pages, or a table saved as CSV, TSV or text, in UTF-8, UTF-16 or a
// legacy code page. Refuses, with one German line, a file that is binary or has no row that looks
// like a parts list, and a file that describes more than any list holds.
ListRead readPartsList(const QByteArray& bytes, const ReadOptions& options = {});

// The same for a file, or standard input for "-"; a file over 10 MB is refused unread.
ListRead readPartsListFile(const QString& path, const QString& chosenValueColumn = {});

}  // namespace tq::bom
