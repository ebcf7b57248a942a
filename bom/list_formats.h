// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The kinds of file a board's resistors are read from, one row each, in the order a file is
// recognised: how a file of the kind is known and read, and what the open dialog offers, what the
// desktop entry tells the file manager, and what the help texts list. A new kind is its reader
// and one row.

#include "core/outcome.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tq::bom {

class ListFile;
struct ListReading;
struct ReadOptions;

struct ListFormat {
    const char* name;  // as a person calls it
    QStringList patterns;
    QStringList mimeTypes;
    // Whether the file is of this kind, by its contents (a project also by its name).
    bool (*recognises)(const ListFile& file);
    Outcome<ListReading> (*read)(const ListFile& file, const ReadOptions& options);
};

const std::vector<ListFormat>& listFormats();

// The first kind, in the table's order, that recognises the file; none for a file of no kind.
const ListFormat* formatOf(const ListFile& file);

// "Stücklisten und Schaltpläne (*.csv *.tsv ...);;Alle Dateien (*)"
QString openDialogFilter();

// The kinds for a help text, one per line: "  CSV (*.csv)".
QString formatLines();

}  // namespace tq::bom
