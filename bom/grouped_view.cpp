// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/grouped_view.h"

#include "bom/cell_pattern.h"
#include "bom/designator.h"

#include <QRegularExpression>

#include <algorithm>

namespace tq::bom {

namespace {

// "v R1-R3", "> R4, R5", "▾ C1-C9": a mark, a blank, and a designator.
const QRegularExpression& groupMark()
{
    static const QRegularExpression mark =
        cellPattern(QStringLiteral("^\\s*+([v>▾▸▼▶►])\\s++(?=") + designatorLetters() + QStringLiteral("\\d)"));
    return mark;
}

bool isOpenMark(const QString& mark)
{
    return mark != QLatin1String(">") && mark != QLatin1String("▸") && mark != QLatin1String("▶") &&
           mark != QLatin1String("►");
}

}  // namespace

bool ungroupRows(std::vector<CsvRow>& rows)
{
    const auto marked = [](const CsvRow& row) {
        return !row.cells.isEmpty() && groupMark().match(row.cells.front()).hasMatch();
    };
    if (std::none_of(rows.begin(), rows.end(), marked))
        return false;
    // A member stands further in than its group's references: in a cell of its own, or by blanks
    // (a part of no group stands where the groups' references do, or one place further).
    qsizetype referencesStart = 0;
    const auto member = [&referencesStart](const CsvRow& row) {
        if (row.cells.size() < 2)
            return false;
        const QString& first = row.cells.front();
        if (first.trimmed().isEmpty())
            return true;
        qsizetype blanks = 0;
        while (blanks < first.size() && first[blanks].isSpace())
            ++blanks;
        return blanks > referencesStart + 1;
    };
    std::vector<CsvRow> kept;
    kept.reserve(rows.size());
    bool inOpenGroup = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        if (const auto match = row.cells.isEmpty() ? QRegularExpressionMatch() : groupMark().match(row.cells.front());
            match.hasMatch()) {
            inOpenGroup = isOpenMark(match.captured(1));
            referencesStart = match.capturedLength();
            // An open group whose members follow is told by them, one row each.
            if (inOpenGroup && r + 1 < rows.size() && member(rows[r + 1]))
                continue;
            row.cells.front().remove(0, match.capturedLength());
        } else if (inOpenGroup && member(row)) {
            if (row.cells.front().trimmed().isEmpty())
                row.cells.removeFirst();
        } else {
            inOpenGroup = false;
        }
        kept.push_back(std::move(row));
    }
    rows = std::move(kept);
    return true;
}

}  // namespace tq::bom
