// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "text_layouts.h"

#include "table_columns.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tq::bom {

namespace {

// A header line is looked for among the first lines only.
constexpr int kHeaderSearchLines = 40;

struct Word {
    qsizetype start;
    QString text;
};

// The words of a line (split at blanks and tabs) with where each starts; a tab counts as far as
// the next multiple of eight, as editors show it.
std::vector<Word> wordsOf(const QString& line)
{
    std::vector<Word> words;
    qsizetype column = 0;
    QString current;
    qsizetype start = 0;
    for (QChar c : line) {
        if (c == u' ' || c == u'\t') {
            if (!current.isEmpty())
                words.push_back({start, std::exchange(current, QString())});
            column = c == u'\t' ? (column / 8 + 1) * 8 : column + 1;
            continue;
        }
        if (current.isEmpty())
            start = column;
        current += c;
        ++column;
    }
    if (!current.isEmpty())
        words.push_back({start, current});
    return words;
}

QStringList linesOf(const QByteArray& text)
{
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

}  // namespace

std::vector<CsvRow> markdownRows(const QByteArray& text)
{
    static const QRegularExpression dashes(QStringLiteral("^[\\s|:\\-]+$"));
    std::vector<CsvRow> rows;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(QLatin1Char('|')) || dashes.match(line).hasMatch())
            continue;
        QStringList cells = line.mid(1).split(QLatin1Char('|'));
        if (!cells.isEmpty() && cells.back().trimmed().isEmpty() && line.endsWith(QLatin1Char('|')))
            cells.removeLast();
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows.push_back({static_cast<int>(i) + 1, cells});
    }
    return rows;
}

std::vector<CsvRow> alignedRows(const QByteArray& text)
{
    const QStringList lines = linesOf(text);
    // The header: the first line whose words name at least two known columns.
    qsizetype headerLine = -1;
    std::vector<Word> header;
    for (qsizetype i = 0; i < lines.size() && i < kHeaderSearchLines && headerLine < 0; ++i) {
        std::vector<Word> words = wordsOf(lines[i]);
        int known = 0;
        for (const Word& word : words)
            known += isKnownColumnName(word.text) ? 1 : 0;
        if (known >= 2 && words.size() >= 2) {
            headerLine = i;
            header = std::move(words);
        }
    }
    if (headerLine < 0)
        return {};

    std::vector<CsvRow> rows;
    QStringList names;
    for (const Word& word : header)
        names << word.text;
    rows.push_back({static_cast<int>(headerLine) + 1, names});
    for (qsizetype i = headerLine + 1; i < lines.size(); ++i) {
        QStringList cells(static_cast<qsizetype>(header.size()));
        for (const Word& word : wordsOf(lines[i])) {
            // The column whose name starts at or before the word (one place of slack).
            std::size_t column = 0;
            while (column + 1 < header.size() && header[column + 1].start <= word.start + 1)
                ++column;
            QString& cell = cells[static_cast<qsizetype>(column)];
            cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
        }
        rows.push_back({static_cast<int>(i) + 1, cells});
    }
    return rows;
}

}  // namespace tq::bom
