// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// KiCad 6 to 9 schematics (.kicad_sch): every symbol of the root sheet and of the sheets it uses,
// once per use of a sheet, under the references of that use.

#include "bom/raw_part.h"
#include "bom/sheet_files.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tq::bom {

class ReadingStop;

// Whether the text is a KiCad 6 to 9 schematic.
bool isKicadSchematic(const QByteArray& text);

struct SchematicParts {
    std::vector<RawPart> parts;
    std::vector<std::string> notes;  // sheets that could not be read, and why
};

// The board's parts: power symbols, symbols left out of the BOM and other non-parts left out; the
// not-fitted mark, and fields (Tolerance, DNP, Populate) kept. A sheet that cannot be read, is
// used inside itself or lies outside the folder is said in the notes, its parts missing. Each file
// is read once; `rootIdentity` is the root's own, as `sheets` gives a sheet's.
Outcome<SchematicParts> readKicadSchematic(const QByteArray& root, const QString& rootIdentity,
                                           const SheetFiles& sheets, ReadingStop* stop = nullptr);

}  // namespace tq::bom
