// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// KiCad 6 to 9 schematics (.kicad_sch): every symbol of the root sheet and of the sheets it uses,
// once per use of a sheet, under the references of that use.

#include "bom/raw_part.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace tq::bom {

// The bytes of a sheet the schematic names ("power.kicad_sch"), or why they cannot be read.
using SheetFiles = std::function<Outcome<QByteArray>(const QString& fileName)>;

// Whether the text is a KiCad 6 to 9 schematic.
bool isKicadSchematic(const QByteArray& text);

struct SchematicParts {
    std::vector<RawPart> parts;
    std::vector<std::string> notes;  // sheets that could not be read, and why
};

// The board's parts: power symbols, symbols left out of the BOM and other non-parts left out; the
// not-fitted mark, and fields (Tolerance, DNP, Populate) kept. A sheet that cannot be read, is
// used inside itself or lies outside the folder is said in the notes, its parts missing.
Outcome<SchematicParts> readKicadSchematic(const QByteArray& root, const QString& rootName, const SheetFiles& sheets);

}  // namespace tq::bom
