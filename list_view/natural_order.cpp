// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_view/natural_order.h"

#include <QString>

#include <algorithm>

namespace tq::view {

const QCollator& naturalCollator()
{
    // Numbers compared by their value, letters without regard to case, as a file manager sorts
    // (German rules: the C locale has no numeric mode).
    static const QCollator natural = [] {
        QCollator made(QLocale(QLocale::German, QLocale::Germany));
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return natural;
}

bool naturalLess(const std::string& a, const std::string& b)
{
    return naturalCollator().compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
}

std::vector<ValueGroup> groupsInNaturalOrder(const std::vector<ListedResistor>& resistors, std::optional<Mode> bands)
{
    std::vector<ValueGroup> groups = groupResistors(resistors, bands);
    for (ValueGroup& group : groups)
        std::stable_sort(group.references.begin(), group.references.end(), naturalLess);
    return groups;
}

}  // namespace tq::view
