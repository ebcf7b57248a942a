// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock/shopping_list.h"

#include "files/csv_record.h"

namespace tq::stock {

// Writes the header, then one record per group still to buy. Groups are taken in the order given,
// so the rows follow that order.
std::string shoppingCsv(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>* supplies)
{
    std::string csv = files::csvRecord({"Anzahl", "Ohm", "Toleranz", "Wert", "Farben", "Bauform", "Referenzen"});
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ValueGroup& group = groups[g];
        // With `supplies`, each group's count comes from the entry at the same index, so that
        // vector must run parallel to `groups`. Without it, the group's whole count is ordered.
        const int toBuy = supplies ? (*supplies)[g].toBuy : group.count;
        // A group the stock fully serves has toBuy 0 or less and gets no row.
        if (toBuy <= 0)
            continue;
        // The packages the list names; "SMD" where it says only that the parts are surface-mount.
        std::string packages;
        // Packages are joined by comma and space ("0805, 1206"); references below by a bare comma
        // ("R1,R2").
        for (const std::string& package : group.packages)
            packages += (packages.empty() ? "" : ", ") + package;
        if (packages.empty() && group.surfaceMount)
            packages = "SMD";
        std::string references;
        for (const std::string& reference : group.references)
            references += (references.empty() ? "" : ",") + reference;
        // The Toleranz cell stays empty when the group states no tolerance.
        csv += files::csvRecord({std::to_string(toBuy), group.ohms.toString(),
                                 group.tolerancePercent ? group.tolerancePercent->toString() : "", group.valueLine,
                                 coloursToLookFor(group), packages, references});
    }
    return csv;
}

}  // namespace tq::stock
