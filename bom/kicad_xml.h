// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include "bom/raw_part.h"
#include "core/outcome.h"

#include <QByteArray>

#include <vector>

namespace tq::bom {

class ReadingStop;

// Whether the text is a KiCad netlist or intermediate parts list (<export version="D"> or "E").
bool isKicadXml(const QByteArray& text);

// Every <comp> of a KiCad netlist: reference, value, footprint, its fields (a "Tolerance" field
// as the tolerance), its library part and description, and the "dnp" property of newer versions.
// Refuses malformed XML, naming the line.
Outcome<std::vector<RawPart>> readKicadXml(const QByteArray& text, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
