// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// KiCad 4 and 5 schematics (.sch, "EESchema Schematic File Version"): every component of the root
// sheet and of the sheets it uses, once per use, under the references of that use (AR lines).

#include "bom/kicad_schematic.h"

namespace tq::bom {

class ReadingStop;

bool isKicadLegacySchematic(const QByteArray& text);

// As readKicadSchematic, for the older format.
Outcome<SchematicParts> readKicadLegacySchematic(const QByteArray& root, const QString& rootIdentity,
                                                 const SheetFiles& sheets, ReadingStop* stop = nullptr);

}  // namespace tq::bom
