// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/html_tables.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/table_columns.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>

#include <memory>

namespace tq::bom {

namespace {

// Deeper than any page nests its tables; what lies deeper is not looked at.
// Text kept of a cell before its blanks are made single ones.
constexpr qsizetype kLongestRawCell = 4 * kLongestCell;
constexpr qsizetype kChunk = 64 * 1024;

bool is(const xmlChar* name, const char* tag)
{
    return xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(tag)) == 0;
}

// The tables as the parser reports the page's elements, one after the other: no tree of the page
// is built, so that a page of millions of cells costs what the rows kept cost.
class Tables {
public:
    Tables(htmlParserCtxtPtr* context, ReadingStop* stop) : context_(context), stop_(stop) {}

    static void startElement(void* self, const xmlChar* name, const xmlChar**)
    {
        static_cast<Tables*>(self)->start(name);
    }
    static void endElement(void* self, const xmlChar* name) { static_cast<Tables*>(self)->end(name); }
    static void characters(void* self, const xmlChar* text, int size)
    {
        static_cast<Tables*>(self)->addText(text, size);
    }

    std::vector<Sheet> take()
    {
        // A page that ends inside its tables ends them.
        while (!open_.empty())
            closeTable();
        return std::move(tables_);
    }

private:
    struct OpenTable {
        std::size_t index = 0;  // into tables_; kNone beyond the tables kept
        int depth = 0;
        bool inRow = false;
        CsvRow row;
        bool inCell = false;
        int cellDepth = 0;
        QString cell;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void start(const xmlChar* name)
    {
        if (++depth_ > kDeepestWebPage || stopWanted(stop_))
            return;
        if (is(name, "table")) {
            std::size_t index = kNone;
            if (tables_.size() < kMaxTables) {
                tables_.push_back({QStringLiteral("Tabelle %1").arg(tables_.size() + 1), {}});
                index = tables_.size() - 1;
            }
            OpenTable table;
            table.index = index;
            table.depth = depth_;
            open_.push_back(std::move(table));
            return;
        }
        if (open_.empty())
            return;
        OpenTable& table = open_.back();
        if (is(name, "tr") && !table.inCell) {
            closeRow(table);
            table.inRow = true;
            table.row = CsvRow{lineNumber(), {}};
        } else if ((is(name, "td") || is(name, "th")) && table.inRow && !table.inCell) {
            table.inCell = true;
            table.cellDepth = depth_;
            table.cell.clear();
        }
    }

    void end(const xmlChar* name)
    {
        const int depth = depth_--;
        if (depth > kDeepestWebPage || open_.empty())
            return;
        OpenTable& table = open_.back();
        if (is(name, "table") && table.depth == depth) {
            closeTable();
        } else if (table.inCell && table.cellDepth == depth) {
            closeCell(table);
        } else if (is(name, "tr") && !table.inCell) {
            closeRow(table);
        }
    }

    // Text counts for every cell it lies in: a cell holding a table holds that table's text too.
    void addText(const xmlChar* text, int size)
    {
        if (depth_ > kDeepestWebPage)
            return;
        for (OpenTable& table : open_) {
            if (table.inCell && table.cell.size() < kLongestRawCell)
                table.cell +=
                    QString::fromUtf8(reinterpret_cast<const char*>(text), std::min<qsizetype>(size, kLongestRawCell));
        }
    }

    void closeCell(OpenTable& table)
    {
        table.inCell = false;
        QString text = table.cell.simplified();
        table.cell.clear();
        if (text.size() > kLongestCell)
            text.truncate(kLongestCell);
        if (table.row.cells.size() < kMaxColumns && spend(stop_, Made::Cells) &&
            spend(stop_, Made::Characters, text.size()))
            table.row.cells << text;
    }

    void closeRow(OpenTable& table)
    {
        if (table.inCell)
            closeCell(table);
        if (!table.inRow)
            return;
        table.inRow = false;
        if (table.index != kNone && spend(stop_, Made::Rows))
            tables_[table.index].rows.push_back(std::move(table.row));
        table.row = CsvRow();
    }

    void closeTable()
    {
        closeRow(open_.back());
        open_.pop_back();
    }

    int lineNumber() const { return *context_ ? xmlSAX2GetLineNumber(*context_) : 0; }

    htmlParserCtxtPtr* context_;
    ReadingStop* stop_;
    int depth_ = 0;
    std::vector<OpenTable> open_;
    std::vector<Sheet> tables_;
};

}  // namespace

bool isHtml(const QByteArray& text)
{
    const QByteArray start = text.left(4096).toLower();
    return start.contains("<!doctype html") || start.contains("<html") || start.contains("<table");
}

Outcome<std::vector<Sheet>> htmlTables(const QByteArray& text, ReadingStop* stop)
{
    htmlSAXHandler handler{};
    handler.startElement = &Tables::startElement;
    handler.endElement = &Tables::endElement;
    handler.characters = &Tables::characters;
    htmlParserCtxtPtr context = nullptr;
    Tables tables(&context, stop);
    // No network, no entities from outside, no error chatter; broken markup is mended as a
    // browser would.
    const std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxtPtr)> parser(
        htmlCreatePushParserCtxt(&handler, &tables, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8), htmlFreeParserCtxt);
    if (!parser)
        return Outcome<std::vector<Sheet>>::failure("Die Webseite lässt sich nicht lesen");
    context = parser.get();
    htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    for (qsizetype at = 0; at < text.size() && !stopWanted(stop); at += kChunk)
        htmlParseChunk(context, text.constData() + at, static_cast<int>(std::min(kChunk, text.size() - at)), 0);
    htmlParseChunk(context, nullptr, 0, 1);
    return Outcome<std::vector<Sheet>>::success(tables.take());
}

}  // namespace tq::bom
