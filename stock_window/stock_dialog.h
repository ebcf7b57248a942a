// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The stock window ("Vorrat"): the builder's drawers as a table of values, pieces and tolerances.
// Values are added, removed and their pieces changed; a kit or any parts list is added to the
// stock; every change is saved at once, whole, and can be taken back (Ctrl+Z) and done again.

#include "core/stock_kits.h"
#include "stock/stock_store.h"

#include <QDialog>
#include <QUndoStack>

#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace tq::stock {

class StockDialog : public QDialog {
    Q_OBJECT

public:
    explicit StockDialog(StockStore& store, QWidget* parent = nullptr);

    const std::vector<StockDrawer>& drawers() const { return drawers_; }
    QTableWidget* table() const { return table_; }
    // Adds the pieces of these drawers to the stock (a value it has gets more pieces).
    void addDrawers(const std::vector<StockDrawer>& added, const QString& what);
    void undo();
    void redo();

signals:
    // The stock was saved changed.
    void stockChanged();

private:
    void createControls();
    void fill();
    // Saves `drawers` as the stock and keeps the old one for undo; says what was done or why not.
    bool commit(std::vector<StockDrawer> drawers, const QString& what);
    void addTyped();
    void removeChosen();
    void importList();
    void cellEdited(QTableWidgetItem* item);
    // Shows `drawers` as the stock (an undo step's, already saved).
    void showDrawers(const std::vector<StockDrawer>& drawers);
    // Saves the stock the next step of the history leaves, and takes that step; says why not.
    void step(bool back);

    friend class StockStep;

    StockStore& store_;
    std::vector<StockDrawer> drawers_;
    // Each change as the stocks before and after it; a step is taken only once its stock is saved.
    QUndoStack history_;
    QTableWidget* table_ = nullptr;
    QLineEdit* value_ = nullptr;
    QSpinBox* pieces_ = nullptr;
    QLineEdit* tolerance_ = nullptr;
    QLabel* status_ = nullptr;
    bool filling_ = false;
};

}  // namespace tq::stock
