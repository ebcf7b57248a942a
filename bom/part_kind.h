// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/raw_part.h"
#include "core/outcome.h"

#include <QStringList>

#include <string>

namespace tq::bom {

// Whether a row is a fixed resistor: a reference "R" followed by digits, or a row without such a
// reference whose description or footprint says resistor (Widerstand, R_Axial..., R_0805...). Never
// a potentiometer or trimmer (also with an R reference: a pot footprint, a value like "B10k",
// "Trimmpoti"), a network, thermistor, LDR, fuse, ferrite or inductor.
bool isFixedResistor(const RawPart& part);

// Whether the footprint or description names a surface-mount package: 0201 ... 2512, R_0805,
// "SMD".
bool isSurfaceMount(const RawPart& part);

// The package a row names in its footprint, description or value cell: a chip size code ("0805"),
// "SMD" where it says only that, or a leaded body size ("0207"); empty where it names none.
struct PackageSeen {
    std::string code;
    bool surfaceMount = false;
};
PackageSeen packageOf(const RawPart& part);

// Whether the value cell marks the part as not fitted: "DNP", "10k (DNP)", "NC", "n.b.".
bool valueSaysDoNotPopulate(const QString& value);

// The references of a cell, each once: "R1,R2,R5", "R1 R2", "R1/R2", "R5+R6", "R7-R16", "R7-16". Nothing for a
// range of more than 10,000 parts, which no board has.
QStringList expandReferences(const QString& cell);
// The same, or why not: a range written backwards or longer than 10,000 parts. Ranges may also be
// written "R1 - R10", "R11–R20", "R21 to R30", "R80..R89".
Outcome<QStringList> readReferences(const QString& cell);

}  // namespace tq::bom
