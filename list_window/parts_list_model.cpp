// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/parts_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace tq::list {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QString joined(const std::vector<std::string>& parts)
{
    QStringList list;
    for (const std::string& part : parts)
        list << text(part);
    return list.join(QStringLiteral(", "));
}

}  // namespace

PartsListModel::PartsListModel(QObject* parent) : QAbstractTableModel(parent) {}

void PartsListModel::setGroups(std::vector<ValueGroup> groups, const FoundPieces& found)
{
    // A reset, so views drop every index into the old groups.
    beginResetModel();
    groups_ = std::move(groups);
    found_ = found;
    // Supplies are one per group, so those for the old groups are dropped.
    supplies_.clear();
    endResetModel();
}

void PartsListModel::setSupplies(std::vector<GroupSupply> supplies)
{
    // Taken only when there is exactly one per group, else none are shown. Only the Stock column
    // is reported changed, and nothing is reported for an empty list.
    supplies_ = supplies.size() == groups_.size() ? std::move(supplies) : std::vector<GroupSupply>{};
    if (!groups_.empty())
        emit dataChanged(index(0, Stock), index(rowCount() - 1, Stock));
}

// The stock's word on a value, with the parts to take and their bands on lines of their own.
QString PartsListModel::supplyText(std::size_t row) const
{
    // Also covers the case where no supplies are set, which gives empty text.
    if (row >= supplies_.size())
        return {};
    const GroupSupply& supply = supplies_[row];
    QStringList lines{text(supply.text)};
    for (const std::string& line : supplyDetails(supply))
        lines << text(line);
    return lines.join(QLatin1Char('\n'));
}

int PartsListModel::piecesFound(const ValueGroup& group) const
{
    // A number stored above the count, once the list holds fewer pieces, is shown as the count. A
    // missing key counts as 0.
    const int found = found_.value(keyOf(group), 0);
    return found == kWhole ? group.count : std::min(found, group.count);
}

bool PartsListModel::isTicked(const ValueGroup& group) const
{
    // Count 3 with 3 stored is ticked even without kWhole. A count of 0 is ticked only by kWhole,
    // since max(count, 1) asks for 1.
    return found_.value(keyOf(group), 0) == kWhole || piecesFound(group) >= std::max(group.count, 1);
}

QString PartsListModel::keyOf(const ValueGroup& group)
{
    // A value without tolerance gives a key that ends in the bar.
    return text(group.ohms.toString()) + QLatin1Char('|') +
           (group.tolerancePercent ? text(group.tolerancePercent->toString()) : QString());
}

void PartsListModel::toggle(int row)
{
    const QModelIndex found = index(row, Found);
    // Goes through setData, so a toggle takes the same path as a click: a partly found value
    // becomes ticked.
    setData(found, data(found, Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
            Qt::CheckStateRole);
}

void PartsListModel::addPiece(int row, int pieces)
{
    if (row >= 0 && row < rowCount())
        setPieces(row, piecesFound(groups_[static_cast<std::size_t>(row)]) + pieces);
}

// All pieces found is a tick; none is no entry at all.
void PartsListModel::setPieces(int row, int pieces)
{
    // `row` must lie within groups_.
    const ValueGroup& group = groups_[static_cast<std::size_t>(row)];
    const QString key = keyOf(group);
    const int before = found_.value(key, 0);
    // With count 4: 7 becomes 4 and then kWhole, 2 stays 2, and -1 becomes 0.
    const int clamped = std::clamp(pieces, 0, std::max(group.count, 1));
    const int after = clamped >= group.count ? kWhole : clamped;
    // When nothing would change, nothing is emitted, so no undo step or save follows.
    if (after == before || (before == kWhole && clamped >= group.count))
        return;
    if (after == 0)
        found_.remove(key);
    else
        found_.insert(key, after);
    // Only the Found cell is changed. The signal carries the raw stored numbers, kWhole or 0
    // included.
    emit dataChanged(index(row, Found), index(row, Found),
                     {Qt::CheckStateRole, Qt::DisplayRole, Qt::AccessibleTextRole, kSortKeyRole});
    emit foundChanged(key, before, after);
}

int PartsListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

int PartsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PartsListModel::displayText(const ValueGroup& group, int column) const
{
    switch (column) {
    case Found: {
        const int pieces = piecesFound(group);
        // Text only for a partly found value ("2 von 5"); a ticked value or one with none found is
        // shown by the box alone.
        return pieces > 0 && !isTicked(group) ? QStringLiteral("%1 von %2").arg(pieces).arg(group.count) : QString();
    }
    case Value: return text(group.valueLine);
    case Count: return group.count;
    // A dash stands in the cell when a value has no references.
    case References: return text(group.references.empty() ? "–" : "") + joined(group.references);
    case FourBands: return text(bandsToLookFor(group, group.fourBands));
    case FiveBands: return text(bandsToLookFor(group, group.fiveBands));
    case Smd: return group.smdMarking ? text(*group.smdMarking) : QString();
    // The row comes from the group's place in groups_, so `group` must be an element of it, as
    // data passes it.
    case Stock: return supplyText(static_cast<std::size_t>(&group - groups_.data()));
    case Hints: {
        // The traps first and short; the series and where the values stand are in the tooltip.
        const QString byHand = group.byHand ? QStringLiteral("Wert von Hand eingetragen; ") : QString();
        if (group.warnings.empty())
            return byHand + text(seriesHint(group));
        // chopped(2) strips "; " from the by-hand note; removeAll then drops the empty entry when
        // there is none. By hand with one warning gives "Wert von Hand eingetragen; Achtung: …".
        QStringList hints{byHand.chopped(2)};
        hints.removeAll(QString());
        for (const ValueWarning& warning : group.warnings)
            hints << "Achtung: " + text(shortWarningText(groups_, group, warning));
        return hints.join(QStringLiteral("; "));
    }
    default: return {};
    }
}

namespace {

// Values as a screen reader should say them: "4.7 Kiloohm 5 %", "10 Ohm", never "10  Ohm".
QString spoken(QString text)
{
    // Built once. The prefixed units come before bare Ω, or "4.7 KΩ" would become "4.7 K Ohm". \s*
    // takes the space before the unit, so "4.7 KΩ" becomes "4.7 Kiloohm".
    static const QList<std::pair<QRegularExpression, QString>> units{
        {QRegularExpression(QStringLiteral("\\s*KΩ")), QStringLiteral(" Kiloohm")},
        {QRegularExpression(QStringLiteral("\\s*MΩ")), QStringLiteral(" Megaohm")},
        {QRegularExpression(QStringLiteral("\\s*GΩ")), QStringLiteral(" Gigaohm")},
        {QRegularExpression(QStringLiteral("\\s*Ω")), QStringLiteral(" Ohm")},
    };
    for (const auto& [unit, word] : units)
        text.replace(unit, word);
    return text.simplified();
}

}  // namespace

// Everything about the hints, for the tooltip and a screen reader: every warning with the lines
// it concerns, then the series.
QString PartsListModel::fullHints(const ValueGroup& group) const
{
    QStringList hints;
    // The long warning texts, unlike the short ones in the cell; the series always comes last,
    // warnings or not.
    for (const ValueWarning& warning : group.warnings)
        hints << "Achtung: " + text(warningText(groups_, group, warning));
    hints << text(seriesHint(group));
    return hints.join(QStringLiteral("; "));
}

QString PartsListModel::accessibleText(const ValueGroup& group, int column) const
{
    switch (column) {
    case Found:
        return isTicked(group)          ? QStringLiteral("gefunden")
               : piecesFound(group) > 0 ? QStringLiteral("%1 von %2 gefunden").arg(piecesFound(group)).arg(group.count)
                                        : QStringLiteral("nicht gefunden");
    case Drawing: return "Farbringe: " + text(coloursToLookFor(group));
    case Hints: return spoken(fullHints(group));
    case Count: return QStringLiteral("%1 Stück").arg(group.count);
    case Stock:
        // Without supplies the cell is blank, so a screen reader hears that no comparison was
        // made.
        return supplies_.empty() ? QStringLiteral("nicht mit dem Vorrat abgeglichen")
                                 : spoken(displayText(group, column).toString());
    default: return spoken(displayText(group, column).toString());
    }
}

QVariant PartsListModel::data(const QModelIndex& index, int role) const
{
    // Guards against a row past the groups as well as an invalid index.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ValueGroup& group = groups_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return displayText(group, column);
    case Qt::CheckStateRole:
        if (column != Found)
            return {};
        // Three states: ticked, some pieces found, none.
        return isTicked(group) ? Qt::Checked : piecesFound(group) > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
    case Qt::AccessibleTextRole: return accessibleText(group, column);
    case Qt::ToolTipRole:
        // Rich text, so that a long tooltip wraps instead of running across the screen.
        if (column == Hints)
            return QStringLiteral("<p>%1</p>").arg(fullHints(group).toHtmlEscaped());
        return column == Drawing
                   ? QVariant(QStringLiteral("<p>%1</p>").arg(accessibleText(group, column).toHtmlEscaped()))
                   : QVariant();
    case Qt::FontRole:
        // parts_table_view counts a cell as bold whenever this role gives a value, so the fonts
        // here and the fitted row heights must agree.
        if (column == Value || (column == Hints && !group.warnings.empty())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // Warnings stand out on both rows they concern.
        return column == Hints && !group.warnings.empty() ? QVariant(QBrush(QColor(0xA0, 0x00, 0x00))) : QVariant();
    case Qt::TextAlignmentRole:
        return column == Count ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case kSortKeyRole:
        // The sort key: ohms, the count, ticked values together, and text for the rest.
        if (column == Value)
            return group.ohms.toDouble();
        if (column == Found)
            return isTicked(group) ? group.count + 1 : piecesFound(group);
        return displayText(group, column);
    // An empty variant when the value has no bands to draw.
    case kBandsRole: return group.bandsToLookFor() ? QVariant::fromValue(*group.bandsToLookFor().value) : QVariant();
    default: return {};
    }
}

bool PartsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the Found box can be set; every other cell refuses.
    if (!index.isValid() || index.column() != Found || role != Qt::CheckStateRole)
        return false;
    // Checked asks for the maximum, which setPieces clamps to the count and stores as kWhole; any
    // other state, partially checked included, clears it. Returns true even when nothing changed.
    setPieces(index.row(), value.toInt() == Qt::Checked ? std::numeric_limits<int>::max() : 0);
    return true;
}

void PartsListModel::setFound(const FoundPieces& found)
{
    // No reset and no foundChanged, so no undo step and no save follow from this.
    if (found == found_)
        return;
    found_ = found;
    if (!groups_.empty())
        emit dataChanged(index(0, Found), index(rowCount() - 1, Found),
                         {Qt::CheckStateRole, Qt::DisplayRole, Qt::AccessibleTextRole, kSortKeyRole});
}

QVariant PartsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of the Column enum.
    static const char* const kHeaders[ColumnCount] = {"Gefunden", "Ringe",   "Wert", "Anzahl",   "Referenzen",
                                                      "4 Ringe",  "5 Ringe", "SMD",  "Hinweise", "Vorrat"};
    return QString::fromUtf8(kHeaders[section]);
}

Qt::ItemFlags PartsListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == Found)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

}  // namespace tq::list

#include "moc_parts_list_model.cpp"
