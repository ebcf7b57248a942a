// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/parts_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRegularExpression>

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

void PartsListModel::setGroups(std::vector<ValueGroup> groups, const QSet<QString>& ticked)
{
    beginResetModel();
    groups_ = std::move(groups);
    ticked_ = ticked;
    endResetModel();
}

QString PartsListModel::keyOf(const ValueGroup& group)
{
    return text(group.ohms.toString()) + QLatin1Char('|') +
           (group.tolerancePercent ? text(group.tolerancePercent->toString()) : QString());
}

void PartsListModel::toggle(int row)
{
    const QModelIndex found = index(row, Found);
    setData(found, data(found, Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
            Qt::CheckStateRole);
}

int PartsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(groups_.size());
}

int PartsListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant PartsListModel::displayText(const ValueGroup& group, int column) const
{
    switch (column) {
    case Value: return text(group.valueLine);
    case Count: return group.count;
    case References: return text(group.references.empty() ? "–" : "") + joined(group.references);
    case FourBands: return text(bandsOrReason(group.fourBands));
    case FiveBands: return text(bandsOrReason(group.fiveBands));
    case Smd: return group.smdMarking ? text(*group.smdMarking) : QString();
    case Hints: {
        QStringList hints{text(seriesHint(group))};
        for (const ValueWarning& warning : group.warnings)
            hints << "Achtung: " + text(warningText(groups_, group, warning));
        return hints.join(QStringLiteral("; "));
    }
    default: return {};
    }
}

namespace {

// Values as a screen reader should say them: "4.7 Kiloohm 5 %", "10 Ohm", never "10  Ohm".
QString spoken(QString text)
{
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

QString PartsListModel::accessibleText(const ValueGroup& group, int column) const
{
    switch (column) {
    case Found: return ticked_.contains(keyOf(group)) ? QStringLiteral("gefunden") : QStringLiteral("nicht gefunden");
    case Drawing: return "Farbringe: " + text(coloursToLookFor(group));
    case Count: return QStringLiteral("%1 Stück").arg(group.count);
    default: return spoken(displayText(group, column).toString());
    }
}

QVariant PartsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ValueGroup& group = groups_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return displayText(group, column);
    case Qt::CheckStateRole:
        return column == Found ? QVariant(ticked_.contains(keyOf(group)) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::AccessibleTextRole: return accessibleText(group, column);
    case Qt::ToolTipRole:
        // Rich text, so that a long tooltip wraps instead of running across the screen.
        return column == Hints || column == Drawing
                   ? QVariant(QStringLiteral("<p>%1</p>").arg(accessibleText(group, column).toHtmlEscaped()))
                   : QVariant();
    case Qt::FontRole:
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
            return ticked_.contains(keyOf(group)) ? 1 : 0;
        return displayText(group, column);
    case kBandsRole: return group.bandsToLookFor() ? QVariant::fromValue(*group.bandsToLookFor().value) : QVariant();
    default: return {};
    }
}

bool PartsListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != Found || role != Qt::CheckStateRole)
        return false;
    const QString key = keyOf(groups_[static_cast<std::size_t>(index.row())]);
    if (value.toInt() == Qt::Checked)
        ticked_.insert(key);
    else
        ticked_.remove(key);
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::AccessibleTextRole});
    emit tickChanged(key, value.toInt() == Qt::Checked);
    return true;
}

void PartsListModel::setTicked(const QSet<QString>& ticked)
{
    if (ticked == ticked_)
        return;
    ticked_ = ticked;
    if (!groups_.empty())
        emit dataChanged(index(0, Found), index(rowCount() - 1, Found), {Qt::CheckStateRole, Qt::AccessibleTextRole});
}

QVariant PartsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const kHeaders[ColumnCount] = {"Gefunden", "Ringe",   "Wert", "Anzahl",  "Referenzen",
                                                      "4 Ringe",  "5 Ringe", "SMD",  "Hinweise"};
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
