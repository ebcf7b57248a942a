// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/text_layouts.h"

#include "bom/cell_pattern.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/table_columns.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <limits>

namespace tq::bom {

namespace {

// A header line is looked for among the first lines only.

struct Word {
    qsizetype start;
    QString text;
    bool oneBlankBefore = false;  // after a single blank (not a tab): maybe the same column's name
};

// The words of a line (split at blanks and tabs) with where each starts, at most `most` of them;
// a tab counts as far as the next multiple of `tabWidth`, as editors show it.
std::vector<Word> wordsOf(const QString& line, int tabWidth, std::size_t most = std::numeric_limits<std::size_t>::max())
{
    std::vector<Word> words;
    qsizetype column = 0;
    qsizetype wordBegins = -1;  // where in the line the current word begins
    qsizetype start = 0;        // the column it begins in
    for (qsizetype i = 0; i <= line.size() && words.size() < most; ++i) {
        const QChar c = i < line.size() ? line[i] : QChar(u' ');
        if (c == u' ' || c == u'\t') {
            if (wordBegins >= 0) {
                const bool oneBlank = wordBegins >= 2 && line[wordBegins - 1] == u' ' && line[wordBegins - 2] != u' ' &&
                                      line[wordBegins - 2] != u'\t';
                words.push_back({start, line.mid(wordBegins, i - wordBegins), oneBlank});
            }
            wordBegins = -1;
            column = c == u'\t' ? (column / tabWidth + 1) * tabWidth : column + 1;
            continue;
        }
        if (wordBegins < 0) {
            wordBegins = i;
            start = column;
        }
        ++column;
    }
    return words;
}

// A header's words as column names: words one blank apart make one name ("Analog Board"), unless
// both are names of their own ("Qty Value" in a header set tight).
std::vector<Word> columnNamesOf(std::vector<Word> words)
{
    std::vector<Word> names;
    for (Word& word : words) {
        if (!names.empty()) {
            Word& last = names.back();
            if (word.oneBlankBefore && !(isKnownColumnName(last.text) && isKnownColumnName(word.text))) {
                last.text += QLatin1Char(' ') + word.text;
                continue;
            }
        }
        names.push_back(std::move(word));
    }
    return names;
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

std::vector<CsvRow> markdownRows(const QByteArray& text, const ReadingStop* stop)
{
    static const QRegularExpression dashes = cellPattern(QStringLiteral("^[\\s|:\\-]++$"));
    std::vector<CsvRow> rows;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size() && !stopWanted(stop); ++i) {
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

std::vector<CsvRow> alignedRows(const QByteArray& text, int tabWidth, const ReadingStop* stop)
{
    const QStringList lines = linesOf(text);
    // The header: the first line that names columns.
    qsizetype headerLine = -1;
    std::vector<Word> header;
    for (qsizetype i = 0; i < lines.size() && i < kHeaderSearchLines && headerLine < 0; ++i) {
        std::vector<Word> words = columnNamesOf(wordsOf(lines[i], tabWidth, kMaxColumns + 1));
        if (words.size() > static_cast<std::size_t>(kMaxColumns))
            continue;
        int known = 0;
        bool wideGap = false;
        for (std::size_t w = 0; w < words.size(); ++w) {
            known += isKnownColumnName(words[w].text) ? 1 : 0;
            if (w > 0 && words[w].start - (words[w - 1].start + words[w - 1].text.size()) >= 2)
                wideGap = true;
        }
        // Column names, at least half of them known ones, set apart by runs of blanks: not a
        // sentence that happens to say "part" twice; nor a line with more words than a list has
        // columns.
        if (known >= 2 && 2 * known >= static_cast<int>(words.size()) && wideGap) {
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
    for (qsizetype i = headerLine + 1; i < lines.size() && !stopWanted(stop); ++i) {
        // As many cells as the line fills, never more than the header names.
        QStringList cells;
        for (const Word& word : wordsOf(lines[i], tabWidth)) {
            // The column whose name starts at or before the word (one place of slack).
            std::size_t column = 0;
            while (column + 1 < header.size() && header[column + 1].start <= word.start + 1)
                ++column;
            if (cells.size() <= static_cast<qsizetype>(column))
                cells.resize(static_cast<qsizetype>(column) + 1);
            QString& cell = cells[static_cast<qsizetype>(column)];
            cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + word.text;
        }
        rows.push_back({static_cast<int>(i) + 1, cells});
    }
    return rows;
}

std::vector<CsvRow> blockRows(const QByteArray& text, const ReadingStop* stop)
{
    // A key, dots leading to the colon, and the value.
    static const QRegularExpression keyLine =
        cellPattern(QStringLiteral("^\\s*+([^\\s.:][^.:]{0,39}?)\\s*+\\.{2,}+\\s*+:\\s*+(.*?)\\s*+$"));
    struct Block {
        int line = 0;
        QHash<QString, QString> values;
        QStringList references;
    };
    std::vector<Block> blocks;
    QStringList keys;
    bool open = false;  // whether the lines go on the last block
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size() && !stopWanted(stop); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) {
            open = false;
            continue;
        }
        const auto match = keyLine.match(line);
        const QString key = match.hasMatch() ? match.captured(1) : QString();
        // A key the block already has begins the next one.
        if (!open || (match.hasMatch() && blocks.back().values.contains(key))) {
            blocks.push_back({static_cast<int>(i) + 1, {}, {}});
            open = true;
        }
        Block& block = blocks.back();
        if (!match.hasMatch()) {
            block.references << line;
            continue;
        }
        if (!keys.contains(key)) {
            if (keys.size() >= kMaxColumns)
                continue;
            keys << key;
        }
        block.values.insert(key, match.captured(2));
    }
    if (keys.size() < 2)
        return {};
    std::vector<CsvRow> rows{{0, keys + QStringList{QStringLiteral("Referenzen")}}};
    for (const Block& block : blocks) {
        if (block.values.isEmpty())
            continue;  // a title or a note between the blocks
        QStringList cells;
        for (const QString& key : keys)
            cells << block.values.value(key);
        cells << block.references.join(QStringLiteral(", "));
        rows.push_back({block.line, cells});
    }
    return rows;
}

std::vector<CsvRow> freeFormRows(const QByteArray& text, const std::function<bool(int line)>& skip,
                                 const ReadingStop* stop)
{
    // An optional count ("1x", "2 ×"), designators with lists and ranges, an optional ":" or "=",
    // and the rest of the line as the value cell.
    // The blanks before the value end in at least one blank (the look-behind).
    static const QRegularExpression line = cellPattern(QStringLiteral(
        "^\\s*+(?:(\\d{1,5})\\s*+[x×]\\s++)?"
        "([A-Z][A-Za-z_]{0,7}\\d{1,5}[A-Za-z]?(?:\\s*+[-–]\\s*+[A-Za-z_]*+\\d{1,5})?"
        "(?:\\s*+[,;/+]\\s*+[A-Z][A-Za-z_]{0,7}\\d{1,5}[A-Za-z]?(?:\\s*+[-–]\\s*+[A-Za-z_]*+\\d{1,5})?)*)"
        "\\s*+,?+\\s*+[:=]?+\\s*+(?<=\\s)(\\S.*)$"));
    std::vector<CsvRow> rows{{0, {QStringLiteral("Reference"), QStringLiteral("Value"), QStringLiteral("Qty")}}};
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size() && !stopWanted(stop); ++i) {
        if (skip && skip(static_cast<int>(i) + 1))
            continue;
        const auto match = line.match(lines[i]);
        if (!match.hasMatch())
            continue;
        QString references = match.captured(2);
        references.replace(QLatin1Char('+'), QLatin1Char(','));
        references.replace(QLatin1Char('/'), QLatin1Char(','));
        rows.push_back({static_cast<int>(i) + 1, {references, match.captured(3).trimmed(), match.captured(1)}});
    }
    if (rows.size() == 1)
        return {};
    return rows;
}

}  // namespace tq::bom
