// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/csv_record.h"

#include <csv.h>

#include <QRegularExpression>
#include <QString>

namespace tq::files {

namespace {

// A cell a spreadsheet would run as a formula ("=SUM(…)", "@cmd", "-R4", "+1+1") gets a leading
// apostrophe, which spreadsheets take as "text" and do not show; a number such as "-4.96" stays a
// number.
std::string inert(const std::string& cell)
{
    if (cell.empty() || std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos)
        return cell;
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+([.,][0-9]+)?([eE][+-]?[0-9]+)?")));
    if (number.match(QString::fromStdString(cell)).hasMatch())
        return cell;
    return "'" + cell;
}

}  // namespace

std::string csvRecord(const std::vector<std::string>& cells)
{
    std::string record;
    for (const std::string& text : cells) {
        const std::string cell = inert(text);
        // libcsv quotes every cell and doubles the quotes in it.
        std::string quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), cell.data(), cell.size()));
        record += (record.empty() ? "" : ",") + quoted;
    }
    return record + "\r\n";
}

}  // namespace tq::files
