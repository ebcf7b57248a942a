// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include <QRegularExpression>
#include <QStringList>

#include <cstddef>
#include <string_view>

namespace tq::bom {

// A pattern for the cells of a parts list, which may be anything a file holds: runs in it are
// written possessive (`\s*+`) where nothing after them could take their characters back, so that
// a cell of a million blanks costs one pass, and the engine gives up after a bounded number of
// steps (a cell it gives up on does not match) instead of working for minutes.
inline QRegularExpression cellPattern(const QString& pattern,
                                      QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return QRegularExpression(QStringLiteral("(*LIMIT_MATCH=1000000)") + pattern, options);
}

// "(0204|0207|...)": a group of plain words for a pattern.
template <std::size_t N>
QString oneOf(const std::string_view (&words)[N])
{
    QStringList escaped;
    for (std::string_view word : words)
        escaped << QRegularExpression::escape(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())));
    return QLatin1Char('(') + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
}

}  // namespace tq::bom
