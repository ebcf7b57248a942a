// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/html_tables.h"

#include "bom/reading_stop.h"
#include "bom/table_columns.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

namespace tq::bom {

namespace {

constexpr int kMaxTables = 1000;

bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// A cell's text with its blanks and line breaks made single blanks, as a browser shows it.
QString cellText(xmlNode* cell)
{
    xmlChar* content = xmlNodeGetContent(cell);
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).simplified();
    xmlFree(content);
    if (text.size() > kLongestCell)
        text.truncate(kLongestCell);
    spend(Made::Characters, text.size());
    return text;
}

class Tables {
public:
    void walk(xmlNode* node, int depth)
    {
        for (; node && !stopWanted() && depth < 256; node = node->next) {
            if (named(node, "table") && tables_.size() < kMaxTables) {
                tables_.push_back({QStringLiteral("Tabelle %1").arg(tables_.size() + 1), {}});
                const std::size_t index = tables_.size() - 1;
                rowsOf(node->children, index, depth + 1);
            } else {
                walk(node->children, depth + 1);
            }
        }
    }

    std::vector<Sheet> take() { return std::move(tables_); }

private:
    // The rows of one table, also in <thead>, <tbody> and <tfoot>; tables within its cells are
    // tables of their own.
    void rowsOf(xmlNode* node, std::size_t table, int depth)
    {
        for (; node && depth < 256; node = node->next) {
            if (named(node, "tr")) {
                CsvRow row{static_cast<int>(xmlGetLineNo(node)), {}};
                for (xmlNode* cell = node->children; cell; cell = cell->next) {
                    if (!named(cell, "td") && !named(cell, "th"))
                        continue;
                    if (row.cells.size() < kMaxColumns && spend(Made::Cells))
                        row.cells << cellText(cell);
                    walk(cell->children, depth + 1);
                }
                if (tables_[table].rows.size() < static_cast<std::size_t>(kMostSheetRows) && spend(Made::Rows))
                    tables_[table].rows.push_back(std::move(row));
            } else if (named(node, "thead") || named(node, "tbody") || named(node, "tfoot")) {
                rowsOf(node->children, table, depth + 1);
            }
        }
    }

    std::vector<Sheet> tables_;
};

}  // namespace

bool isHtml(const QByteArray& text)
{
    const QByteArray start = text.left(4096).toLower();
    return start.contains("<!doctype html") || start.contains("<html") || start.contains("<table");
}

Outcome<std::vector<Sheet>> htmlTables(const QByteArray& text)
{
    // No network, no entities from outside, no error chatter; broken markup is mended as a
    // browser would.
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        htmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!document)
        return Outcome<std::vector<Sheet>>::failure("Die Webseite lässt sich nicht lesen");
    Tables tables;
    tables.walk(xmlDocGetRootElement(document.get()), 0);
    return Outcome<std::vector<Sheet>>::success(tables.take());
}

}  // namespace tq::bom
