// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "list_store/tick_store.h"
#include "list_window/band_code_metatype.h"
#include "resistor_list/stock_supply.h"
#include "resistor_list/value_groups.h"

#include <QAbstractTableModel>
#include <QSet>

#include <vector>

namespace tq::list {

// One row per value of a parts list: a box to tick, the drawn resistor, value, count, references,
// the four- and five-band colours, the SMD marking and the hints with the warnings.
class PartsListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Stock comes last so that the other columns keep their numbers; the window shows it before the
    // hints, and only while the list is compared with the stock.
    enum Column { Found, Drawing, Value, Count, References, FourBands, FiveBands, Smd, Hints, Stock, ColumnCount };
    // The key a column sorts by: the exact value in ohms for the value column, ticked first or last
    // for the box, the count, and the shown text for the rest.
    static constexpr int kSortKeyRole = Qt::UserRole;
    // The bands to draw (a BandCode, empty when the value has none).
    static constexpr int kBandsRole = Qt::UserRole + 1;

    explicit PartsListModel(QObject* parent = nullptr);

    void setGroups(std::vector<ValueGroup> groups, const FoundPieces& found);
    const std::vector<ValueGroup>& groups() const { return groups_; }
    const FoundPieces& found() const { return found_; }
    // What the stock does for each value (one per group, in the groups' order); none: no stock.
    void setSupplies(std::vector<GroupSupply> supplies);
    const std::vector<GroupSupply>& supplies() const { return supplies_; }
    // What was found, as another program or an undo left it, without a reset: the selection stays.
    void setFound(const FoundPieces& found);
    // The key a value is ticked under: its exact ohms and tolerance, "4700|5".
    static QString keyOf(const ValueGroup& group);
    // The pieces of a value found so far (all of them once it is ticked).
    int piecesFound(const ValueGroup& group) const;
    bool isTicked(const ValueGroup& group) const;
    void toggle(int row);
    // One piece more or less found of the value in `row`.
    void addPiece(int row, int pieces);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user changed what was found of the value stored under `key`: from and to a number of
    // pieces, kWhole or 0.
    void foundChanged(const QString& key, int before, int after);

private:
    QVariant displayText(const ValueGroup& group, int column) const;
    QString accessibleText(const ValueGroup& group, int column) const;
    QString fullHints(const ValueGroup& group) const;
    QString supplyText(std::size_t row) const;

    std::vector<ValueGroup> groups_;
    void setPieces(int row, int pieces);

    FoundPieces found_;
    std::vector<GroupSupply> supplies_;
};

}  // namespace tq::list
