// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/csv_rows.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"

#include <csv.h>

#include <memory>

namespace tq::bom {

namespace {

// What libcsv's callbacks build: the rows so far, and the physical line being fed.
struct Collector {
    std::vector<CsvRow> rows;
    CsvRow current;
    int line = 1;
    int rowStartsOn = 1;  // the line a row begun now starts on
    bool rowStarted = false;
};

// Cells of a row beyond these hold nothing a parts list has (its columns are looked for among the
// first hundred), and a file of commas would make millions of them.

void onCell(void* cell, std::size_t length, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (!c->rowStarted) {
        c->current.line = c->rowStartsOn;
        c->rowStarted = true;
    }
    if (c->current.cells.size() < kMostCells)
        c->current.cells << QString::fromUtf8(static_cast<const char*>(cell), static_cast<qsizetype>(length));
}

void onRowEnd(int, void* data)
{
    auto* c = static_cast<Collector*>(data);
    if (!c->rowStarted)
        c->current.line = c->rowStartsOn;
    c->rows.push_back(std::move(c->current));
    c->current = {};
    c->rowStarted = false;
}

// libcsv's state while a cell is being read.
constexpr int kRowNotBegun = 0;
constexpr int kFieldBegun = 2;

struct ParserFree {
    void operator()(csv_parser* p) const
    {
        csv_free(p);
        delete p;
    }
};

}  // namespace

Outcome<std::vector<CsvRow>> splitCsv(const QByteArray& text, char delimiter, const ReadingStop* stop)
{
    using Result = Outcome<std::vector<CsvRow>>;
    std::unique_ptr<csv_parser, ParserFree> parser(new csv_parser);
    if (csv_init(parser.get(), CSV_APPEND_NULL) != 0)
        return Result::failure("Kein Speicher für den CSV-Leser");
    csv_set_delim(parser.get(), static_cast<unsigned char>(delimiter));
    // A cell's buffer grows by this much at a time (libcsv's own 128 bytes made a megabyte-long
    // cell cost thousands of reallocations, each a copy where realloc cannot grow in place).
    csv_set_blk_size(parser.get(), 64 * 1024);
    Collector collector;
    int quoteOpenedOn = 0;
    // Fed a line at a time, so that every row knows the line it starts on.
    for (qsizetype start = 0; start < text.size() && !stopWanted(stop);) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const auto length = static_cast<std::size_t>(end - start);
        if (parser->pstate == kRowNotBegun)
            collector.rowStartsOn = collector.line;
        if (csv_parse(parser.get(), text.constData() + start, length, onCell, onRowEnd, &collector) != length)
            return Result::failure(std::string("CSV-Fehler in Zeile ") + std::to_string(collector.line) + ": " +
                                   csv_strerror(csv_error(parser.get())));
        // Still inside a quoted cell at the end of a line: the line break is part of the cell.
        const bool insideQuotes = parser->quoted && parser->pstate == kFieldBegun;
        if (!insideQuotes)
            quoteOpenedOn = 0;
        else if (quoteOpenedOn == 0)
            quoteOpenedOn = collector.line;
        ++collector.line;
        start = end;
    }
    // libcsv would take the rest of the file as one cell.
    if (parser->quoted && parser->pstate == kFieldBegun)
        return Result::failure("Ein Anführungszeichen in Zeile " + std::to_string(quoteOpenedOn) +
                               " wird nie geschlossen");
    csv_fini(parser.get(), onCell, onRowEnd, &collector);
    return Result::success(std::move(collector.rows));
}

}  // namespace tq::bom
