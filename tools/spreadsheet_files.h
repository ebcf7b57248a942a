// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Spreadsheets made for the tests and the bench: zip archives of the entries as .xlsx and .ods
// keep them, so that a file may describe far more than it holds.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace tq::tools {

// A zip archive of the entries, deflated, as spreadsheets are saved.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries);

// An OpenDocument spreadsheet of these <table:table> elements.
QByteArray odsOf(const QByteArray& tables);

// A workbook whose `uses` sheets are all the one sheet with these rows (<row> elements), beside
// these shared strings (<si> elements).
QByteArray xlsxOf(const QByteArray& strings, const QByteArray& sheet, int uses);

}  // namespace tq::tools
