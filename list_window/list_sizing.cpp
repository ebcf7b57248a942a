// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/list_sizing.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRect>

#include <algorithm>

namespace tq::list {

FirstSize firstSize(const TableMeasures& table, QSize largest, const RowsHeight& rowsHeight)
{
    // Squeezed when the others leave the hints no more than the minimum section: the hints keep
    // their natural width, a horizontal scroll bar is counted and the window takes the whole
    // width.
    const bool squeezed = largest.width() - table.fixedWidth <= table.minimumColumnWidth;
    int fixedWidth = table.fixedWidth;
    const auto hintsFor = [&](int room) {
        return squeezed ? table.hintsNaturalWidth : std::min(table.hintsNaturalWidth, room);
    };
    const auto heightWith = [&](int hints) {
        int height = table.tableChromeHeight + (squeezed ? table.horizontalScrollBarHeight : 0);
        // Rows beyond the largest height would only scroll: not counted.
        height += rowsHeight(hints, largest.height() - height);
        return height + table.around;
    };

    int hints = hintsFor(largest.width() - fixedWidth);
    int height = heightWith(hints);
    // Too tall: the vertical scroll bar narrows the hints, which are measured again. Largest 1000
    // wide, fixedWidth 700, natural hints 500 gives hints 300 and width 1000; a 15-wide bar leaves
    // 285.
    if (height > largest.height()) {
        fixedWidth += table.verticalScrollBarWidth;
        hints = hintsFor(largest.width() - fixedWidth);
        height = heightWith(hints);
    }
    return {QSize(std::max(squeezed ? largest.width() : fixedWidth + hints, 480), std::max(height, 320)), hints};
}

int fittedRowHeight(const std::vector<WrappedCell>& cells, const QFont& font, int minimum)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font);
    const QFontMetrics strong(bold);
    // Taken from the width for the wrap and added to the height. The rect is at least 1 wide and
    // 100000 tall, so the height is never cut: a 108-wide column wraps at 100, and three 15-high
    // lines give 53.
    const int padding = 8;
    int height = minimum;
    for (const WrappedCell& cell : cells) {
        const QFontMetrics& metrics = cell.bold ? strong : plain;
        const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, cell.columnWidth - padding), 100000),
                                                Qt::TextWordWrap, cell.text);
        height = std::max(height, text.height() + padding);
    }
    return height;
}

ColumnWidthWatch::ColumnWidthWatch(QHeaderView* header, int column, std::function<void()> refit)
    : QObject(header), header_(header), column_(column), refit_(std::move(refit))
{
    // A child of the header, so it goes with it. fittedWidth_ starts at -1, so the first check
    // always refits.
    header_->installEventFilter(this);
}

void ColumnWidthWatch::fitted() { fittedWidth_ = header_->sectionSize(column_); }

bool ColumnWidthWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_ && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &ColumnWidthWatch::checkWidth, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ColumnWidthWatch::checkWidth()
{
    if (header_->sectionSize(column_) != fittedWidth_)
        refit_();
}

int droppedColumns(int fixedWidth, const std::vector<int>& droppableWidths, int hintsMinimum, int available)
{
    int width = fixedWidth + hintsMinimum;
    for (int width_ : droppableWidths)
        width += width_;
    int dropped = 0;
    // All columns start shown, and groups go in order until the table fits or none is left. Fixed
    // 600, widths {200, 80}, minimum 150 and available 900 give 1030, then 830, so 1.
    while (width > available && dropped < static_cast<int>(droppableWidths.size()))
        width -= droppableWidths[static_cast<std::size_t>(dropped++)];
    return dropped;
}

}  // namespace tq::list

#include "moc_list_sizing.cpp"
