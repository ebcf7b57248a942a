// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include "core/outcome.h"
#include "core/value_notation.h"

#include <QString>

#include <optional>
#include <string>

namespace tq::bom {

// One row of a parts list as the file says it, before anything is made of it.
struct RawPart {
    int line = 0;              // where the row starts in the file, from 1
    QString references;        // "R1", "R1,R2,R5", "R7-R16"; may be empty
    QString value;             // the cell the value is read from
    QString quantity;          // may be empty
    QString tolerance;         // a tolerance column's cell, if the list has one
    QString footprint;         // footprint or package
    QString description;       // the other cells that may say what the part is (type, library part, ...),
                               // not notes, makers or links
    QString describedValue;    // a description column's cell, read when the value cell is empty
    std::string valueColumn;   // "Spalte 2 „Value“", where the list has a header that names columns
    QString otherValue;        // a second value column's cell, when the list does not say which it builds
    std::string valueColumns;  // then the two columns, as a message names them
    bool doNotPopulate = false;
    std::string leftOutBecause;  // a line the reading could not take in, and why: listed as unreadable
    // The value cell as read, kept by valueReading() for all who ask; the same for the part's kind
    // (isFixedResistor()).
    mutable std::optional<Outcome<ResistanceNotation>> reading;
    mutable std::optional<bool> fixedResistor;
};

// The cell the value is read from: the value's, or the description's where the value's is empty.
inline const QString& valueCell(const RawPart& part)
{
    return part.value.trimmed().isEmpty() ? part.describedValue : part.value;
}

// The value cell read as a parts list's, once per row whoever asks (the kind of the part, the
// layout's judge, the listed resistor).
inline const Outcome<ResistanceNotation>& valueReading(const RawPart& part)
{
    if (!part.reading)
        part.reading = readResistance(valueCell(part).toStdString(), ValueDialect::PartsList);
    return *part.reading;
}

}  // namespace tq::bom
