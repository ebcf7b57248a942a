// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock/shopping_list.h"

#include "files/csv_record.h"

namespace tq::stock {

std::string shoppingCsv(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>* supplies)
{
    std::string csv = files::csvRecord({"Anzahl", "Ohm", "Toleranz", "Wert", "Farben", "SMD", "Referenzen"});
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ValueGroup& group = groups[g];
        const int toBuy = supplies ? (*supplies)[g].toBuy : group.count;
        if (toBuy <= 0)
            continue;
        std::string references;
        for (const std::string& reference : group.references)
            references += (references.empty() ? "" : ",") + reference;
        csv += files::csvRecord({std::to_string(toBuy), group.ohms.toString(),
                                 group.tolerancePercent ? group.tolerancePercent->toString() : "", group.valueLine,
                                 coloursToLookFor(group), group.surfaceMount ? "SMD" : "", references});
    }
    return csv;
}

}  // namespace tq::stock
