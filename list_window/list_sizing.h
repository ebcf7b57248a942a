// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// How the list window sizes its table, apart from the window: the first size, the height of a row
// whose cells wrap, and the watch that fits the rows again once the hints column has changed
// width.

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QHeaderView;

namespace tq::list {

// What the first size depends on, measured from the window.
struct TableMeasures {
    int fixedWidth = 0;          // margins, the table's frame and every column but the hints
    int hintsNaturalWidth = 0;   // the hints on one line each
    int minimumColumnWidth = 0;  // the header's minimum section size
    int tableChromeHeight = 0;   // the table's frame and its header
    int horizontalScrollBarHeight = 0;
    int verticalScrollBarWidth = 0;
    int around = 0;  // everything in the window above and below the table
};

// How many of the columns that can go must go, in their order, so that the hints keep
// `hintsMinimum` of a table `available` wide: `fixedWidth` is every other column's. On a small
// screen the colour names go first (the drawing shows the bands), then the SMD code.
int droppedColumns(int fixedWidth, const std::vector<int>& droppableWidths, int hintsMinimum, int available);

struct FirstSize {
    QSize size;
    int hintsWidth = 0;  // the hints column's width at that size
};

// The heights of the table's rows added up, with the hints column `hintsWidth` wide (the rows
// wrap to it), stopping once past `limit`.
using RowsHeight = std::function<int(int hintsWidth, int limit)>;

// Every column at its width but the hints, which take the rest and wrap: as wide as they are long
// where `largest` allows, else the room the others leave. Where they leave none, the hints keep
// their width and the table scrolls sideways. Too many rows for `largest`: they scroll, and the
// scroll bar narrows the hints. Never smaller than 480 × 320.
FirstSize firstSize(const TableMeasures& table, QSize largest, const RowsHeight& rowsHeight);

// A cell that wraps within its column.
struct WrappedCell {
    QString text;
    int columnWidth = 0;
    bool bold = false;
};

// The height a row needs for its wrapped cells, never below `minimum`.
int fittedRowHeight(const std::vector<WrappedCell>& cells, const QFont& font, int minimum);

// Calls `refit` once the header has been laid out at a new size and `column` has another width
// than the one the rows were last fitted to (the last section stretches with the window without
// saying so). The check waits for the event loop, when the header has its new widths.
class ColumnWidthWatch : public QObject {
    Q_OBJECT

public:
    ColumnWidthWatch(QHeaderView* header, int column, std::function<void()> refit);

    // The rows have been fitted to the column's present width.
    void fitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkWidth();

    QHeaderView* header_;
    int column_;
    std::function<void()> refit_;
    int fittedWidth_ = -1;
};

}  // namespace tq::list
