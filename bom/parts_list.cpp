// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "parts_list.h"

#include "csv_rows.h"
#include "kicad_xml.h"
#include "part_kind.h"
#include "value_notation.h"
#include "table_columns.h"
#include "text_file.h"

namespace tq::bom {

namespace {

// The rows of the table that the header of most columns reads, over the three separators.
Outcome<std::vector<RawPart>> tableParts(const QByteArray& text)
{
    using Result = Outcome<std::vector<RawPart>>;
    std::optional<std::pair<std::vector<CsvRow>, TableColumns>> best;
    std::string csvError;
    for (char delimiter : {',', ';', '\t'}) {
        auto rows = splitCsv(text, delimiter);
        if (!rows) {
            csvError = rows.error;
            continue;
        }
        const auto columns = findHeader(*rows.value);
        if (columns && (!best || columns->cellCount > best->second.cellCount))
            best.emplace(std::move(*rows.value), *columns);
    }
    if (!best)
        return Result::failure(csvError.empty() ? "Die Datei ist keine Stückliste: keine Kopfzeile mit Spalten wie "
                                                  "„Reference“ und „Value“ (oder „Bauteil“ und „Wert“)"
                                                : csvError);
    return Result::success(partsBelowHeader(best->first, best->second));
}

// A resistor row as a listed resistor, or why its value cannot be read.
Outcome<ListedResistor> resistorOf(const RawPart& part)
{
    using Result = Outcome<ListedResistor>;
    const auto value = readResistance(part.value.toStdString(), ValueDialect::PartsList);
    if (!value)
        return Result::failure(value.error);
    ListedResistor resistor;
    resistor.ohms = value.value->ohms;
    resistor.tolerancePercent = value.value->tolerancePercent;
    if (const auto tolerance = firstToleranceIn(part.tolerance.toStdString()))
        resistor.tolerancePercent = tolerance;
    resistor.surfaceMount = isSurfaceMount(part);
    resistor.line = part.line;
    for (const QString& reference : expandReferences(part.references))
        resistor.references.push_back(reference.toStdString());
    if (resistor.references.empty()) {
        bool ok = false;
        const int quantity = part.quantity.toInt(&ok);
        resistor.quantity = ok && quantity > 0 ? quantity : 1;
    } else {
        resistor.quantity = static_cast<int>(resistor.references.size());
    }
    return Result::success(std::move(resistor));
}

}  // namespace

Outcome<PartsList> readPartsList(const QByteArray& bytes)
{
    using Result = Outcome<PartsList>;
    const auto text = listText(bytes);
    if (!text)
        return Result::failure(text.error);
    const auto parts = isKicadXml(*text.value) ? readKicadXml(*text.value) : tableParts(*text.value);
    if (!parts)
        return Result::failure(parts.error);

    PartsList list;
    for (const RawPart& part : *parts.value) {
        if (!isFixedResistor(part))
            continue;
        if (part.doNotPopulate || valueSaysDoNotPopulate(part.value)) {
            list.leftOutAsDnp += std::max<int>(1, static_cast<int>(expandReferences(part.references).size()));
            continue;
        }
        auto resistor = resistorOf(part);
        if (resistor)
            list.resistors.push_back(std::move(*resistor.value));
        else
            list.unreadable.push_back({part.line, resistor.error});
    }
    return Result::success(std::move(list));
}

Outcome<PartsList> readPartsListFile(const QString& path)
{
    const auto bytes = readListFile(path);
    if (!bytes)
        return Outcome<PartsList>::failure(bytes.error);
    return readPartsList(*bytes.value);
}

}  // namespace tq::bom
