// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "table_columns.h"

#include <QRegularExpression>

#include <array>

namespace tq::bom {

namespace {

// How far down a header may stand, below title lines.
constexpr std::size_t kHeaderSearchRows = 30;

// Column names by what the column holds, best first; compared trimmed and in any case.
constexpr std::array kReferenceNames{"reference", "references", "ref", "ref.", "refs", "designator", "designators",
                                     "bauteil", "name", "part", "parts", "referenz", "referenzen"};
constexpr std::array kValueNames{"value", "wert", "comment", "description", "bezeichnung", "beschreibung"};
// Value columns also known by a word's beginning, in English or German ("Spezifikation").
constexpr std::array kValuePrefixes{"specif", "spezif"};
constexpr std::array kQuantityNames{"qty", "qty.", "quantity", "anzahl", "menge", "stück", "stk", "stk."};
constexpr std::array kToleranceNames{"tolerance", "toleranz", "tol", "tol."};
constexpr std::array kFootprintNames{"footprint", "package", "gehäuse", "bauform", "case"};
constexpr std::array kDoNotPopulateNames{"dnp", "do not populate", "do not place", "nicht bestücken"};
constexpr std::array kTotalWords{"total", "summe", "gesamt"};

template <std::size_t N>
int rankIn(const std::array<const char*, N>& names, const QString& cell)
{
    const QString name = cell.trimmed().toLower();
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QString::fromUtf8(names[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// The column whose name ranks best among `names`, or -1.
template <std::size_t N>
int columnNamed(const QStringList& header, const std::array<const char*, N>& names, int except = -1)
{
    int best = -1;
    int bestRank = static_cast<int>(N);
    for (int i = 0; i < header.size(); ++i) {
        const int rank = rankIn(names, header[i]);
        if (rank >= 0 && rank < bestRank && i != except) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

// The first column whose name begins with one of `prefixes`, or -1.
template <std::size_t N>
int columnStartingWith(const QStringList& header, const std::array<const char*, N>& prefixes)
{
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header[i].trimmed().toLower();
        for (const char* prefix : prefixes) {
            if (name.startsWith(QLatin1String(prefix)))
                return i;
        }
    }
    return -1;
}

QString cellAt(const QStringList& cells, int column) { return column >= 0 && column < cells.size() ? cells[column].trimmed() : QString(); }

}  // namespace

std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows)
{
    for (std::size_t i = 0; i < rows.size() && i < kHeaderSearchRows; ++i) {
        const QStringList& header = rows[i].cells;
        TableColumns columns;
        columns.references = columnNamed(header, kReferenceNames);
        columns.value = columnNamed(header, kValueNames, columns.references);
        if (columns.value < 0)
            columns.value = columnStartingWith(header, kValuePrefixes);
        columns.quantity = columnNamed(header, kQuantityNames);
        if (columns.value < 0 || (columns.references < 0 && columns.quantity < 0))
            continue;
        columns.headerIndex = static_cast<int>(i);
        columns.tolerance = columnNamed(header, kToleranceNames);
        columns.footprint = columnNamed(header, kFootprintNames);
        columns.doNotPopulate = columnNamed(header, kDoNotPopulateNames);
        columns.cellCount = static_cast<int>(header.size());
        return columns;
    }
    return std::nullopt;
}

std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns)
{
    std::vector<RawPart> parts;
    const QStringList& header = rows[static_cast<std::size_t>(columns.headerIndex)].cells;
    for (std::size_t r = static_cast<std::size_t>(columns.headerIndex) + 1; r < rows.size(); ++r) {
        const QStringList& cells = rows[r].cells;
        int filled = 0;
        for (const QString& cell : cells)
            filled += cell.trimmed().isEmpty() ? 0 : 1;
        // Empty rows and section titles ("Widerstände", "Power supply") hold one cell at most.
        if (filled <= 1)
            continue;
        if (cells == header)
            continue;
        const QString first = cells.value(cells.indexOf(QRegularExpression(QStringLiteral("\\S"))));
        if (rankIn(kTotalWords, first.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(':'))) >= 0)
            continue;

        RawPart part;
        part.line = rows[r].line;
        part.references = cellAt(cells, columns.references);
        part.value = cellAt(cells, columns.value);
        part.quantity = cellAt(cells, columns.quantity);
        part.tolerance = cellAt(cells, columns.tolerance);
        part.footprint = cellAt(cells, columns.footprint);
        const QString dnp = cellAt(cells, columns.doNotPopulate).toLower();
        part.doNotPopulate = !dnp.isEmpty() && dnp != QLatin1String("0") && dnp != QLatin1String("no") &&
                             dnp != QLatin1String("nein") && dnp != QLatin1String("false") &&
                             dnp != QLatin1String("-");
        QStringList described;
        for (int c = 0; c < cells.size(); ++c) {
            if (c != columns.references && c != columns.value && c != columns.quantity && c != columns.tolerance &&
                c != columns.footprint && c != columns.doNotPopulate)
                described << cells[c].trimmed();
        }
        part.description = described.join(QLatin1Char(' '));
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace tq::bom
