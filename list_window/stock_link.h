// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// What ties a parts list window to the builder's stock: the "Vorrat" button and its menu (the
// stock window, comparing the list with the stock, ticks that take pieces from it, the shopping
// list), the plan of what the stock gives for the values not yet found, and the pieces taken.

#include "list_store/tick_store.h"
#include "list_window/pending_saves.h"
#include "stock/stock_store.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QPushButton;
class QWidget;

namespace tq::list {

class PartsListModel;

class StockLink : public QObject {
    Q_OBJECT

public:
    // Pieces taken and given back are saved through `saves`, never waiting for the stock's lock.
    StockLink(stock::StockStore& store, PendingSaves& saves, PartsListModel& model, QWidget& window);

    QPushButton* button() const { return button_; }
    // Whether the list is compared with the stock (the column "Vorrat" shown).
    bool comparing() const;
    void setComparing(bool on);
    // Whether ticking a value takes its pieces from the stock.
    bool takingPieces() const;
    void setTakingPieces(bool on);

    // A list was shown, or what was found changed elsewhere: nothing is taken for it.
    void foundKnown(const FoundPieces& found);
    // What was found changed here (a tick, pieces, an undo, a reset): with takingPieces(), the
    // pieces of what is now found more are taken from the drawers the plan named, and what is
    // found less goes back to where it was taken from.
    void foundChangedHere(const FoundPieces& found);
    // The stock changed (in the stock window or another program): the plan is made again.
    void refresh();
    void openStockWindow();
    void saveShoppingList();
    // A line about the stock for the window to show, empty when all is well.
    const QString& problem() const { return problem_; }

signals:
    // The plan or the column's visibility changed: the rows may need other heights.
    void planChanged();

private:
    // Pieces taken from the stock for one value, as units of one way: per unit, each part's value.
    struct Taken {
        int units = 0;
        std::vector<Decimal> parts;
    };
    void take(const QString& key, int units);
    void giveBack(const QString& key, int units);
    int piecesOf(const QString& key, int found) const;

    // Saves one change of the drawers, as the stock file holds them when it is saved.
    void saveChange(std::function<void(std::vector<StockDrawer>&)> edit);

    stock::StockStore& store_;
    PendingSaves& saves_;
    PartsListModel& model_;
    QWidget& window_;
    QPushButton* button_ = nullptr;
    QAction* compare_ = nullptr;
    QAction* take_ = nullptr;
    std::vector<StockDrawer> drawers_;
    FoundPieces found_;
    QHash<QString, std::vector<Taken>> taken_;
    QString problem_;
    QString changeProblem_;  // why the last pieces could not be taken or given back
};

}  // namespace tq::list
