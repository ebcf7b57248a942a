// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The parts list's table: a table view that screen readers read cell by cell, whose rows grow to
// the references and hints they wrap, and whose colour columns give way on a narrow window.

#include <QTableView>

#include <array>

namespace tq::list {

class ColumnWidthWatch;

class PartsTableView : public QTableView {
    Q_OBJECT

public:
    explicit PartsTableView(QWidget* parent = nullptr);
    ~PartsTableView() override;

    // The rows' heights follow the model set here (the sorted rows of a PartsListModel): its rows,
    // their order and the columns' widths.
    void setModel(QAbstractItemModel* model) override;

    // Columns sized to the list's cells (the stock's only while it is compared), the wrapping ones
    // kept narrow enough for the hints to stay in view; the rows fitted once at the end.
    void sizeColumnsToList(bool stockShown);
    // Long combinations of the stock's column wrap, so that the hints stay in view.
    void limitStockWidth();
    // The hints column's width as the list's cells want it.
    int hintsNaturalWidth() const { return hintsNaturalWidth_; }
    // On a window `windowWidth` wide with `marginsWidth` around the table, the colour names and the
    // SMD code make room for the hints when all columns do not fit.
    void dropColumnsForWidth(int windowWidth, int marginsWidth);

    enum class FitWhen { Shown, EvenHidden };
    // The rows' heights fitted to the wrapping columns' texts, when anything they depend on changed.
    // A hidden table's widths change many times while it is filled and placed: its rows are fitted
    // once, as it is shown, unless asked for `EvenHidden`.
    void fitRowHeights(FitWhen when = FitWhen::Shown);
    // The texts of the rows shown changed (the stock's column): fitted afresh.
    void rowsChanged();

private:
    bool sizingColumns_ = false;
    int hintsNaturalWidth_ = 0;
    // What the rows' heights were last fitted for: the wrapping columns' widths (-1: hidden), the
    // rows, and a count of changes to the rows shown.
    struct FittedFor {
        std::array<int, 5> widths{};
        int rows = -1;
        unsigned rowsChanged = 0;
        bool operator==(const FittedFor&) const = default;
    };
    FittedFor fittedFor_;
    unsigned rowsChanged_ = 0;
    std::array<int, 10> droppableWidths_{};  // each column's width as it was sized for the list
    ColumnWidthWatch* hintsWatch_ = nullptr;
};

}  // namespace tq::list
