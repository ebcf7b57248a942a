// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// KiCad's schematics, read with the sheets beside them, and its projects, which stand for their
// root schematic.

#include "bom/list_reading.h"

namespace tq::bom {

// A project's root schematic beside it, read as `readRoot` reads a file of any kind.
bool isKicadProject(const ListFile& file);
using RootReader = Outcome<ListReading> (*)(const ListFile& file, const ReadOptions& options);
Outcome<ListReading> readKicadProject(const ListFile& file, const ReadOptions& options, RootReader readRoot);

// KiCad 6 to 9 (.kicad_sch) and 4/5 (.sch), with every sheet they use, from the root's folder
// and never outside it.
bool isKicadSchematicFile(const ListFile& file);
bool isKicadLegacySchematicFile(const ListFile& file);
Outcome<ListReading> readKicadSchematicFile(const ListFile& file, const ReadOptions& options);

}  // namespace tq::bom
