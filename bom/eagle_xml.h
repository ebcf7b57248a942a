// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// EAGLE and Fusion schematics (.sch) and boards (.brd), as XML.

#include "bom/raw_part.h"
#include "core/outcome.h"

#include <QByteArray>

#include <vector>

namespace tq::bom {

class ReadingStop;

bool isEagleXml(const QByteArray& text);

// The parts of the schematic (or the elements of the board): name, value, package, the device
// set's and device's names and the library's description of them, attributes (TOLERANCE as the
// tolerance, fitting attributes), and the current assembly variant's populate and value. Symbols
// without a package (supply symbols, frames) are no parts.
Outcome<std::vector<RawPart>> readEagleXml(const QByteArray& text, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
