// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The kinds of file a board's resistors are read from, one row each: what the open dialog offers,
// what the desktop entry tells the file manager, and what the help texts list come from here.

#include <QString>
#include <QStringList>

#include <vector>

namespace tq::bom {

struct ListFormat {
    const char* name;  // as a person calls it
    QStringList patterns;
    QStringList mimeTypes;
};

const std::vector<ListFormat>& listFormats();

// "Stücklisten und Schaltpläne (*.csv *.tsv ...);;Alle Dateien (*)"
QString openDialogFilter();

}  // namespace tq::bom
