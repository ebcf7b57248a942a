// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tq::bom {

// A sheet's file: what it is (its canonical path, the same however the schematic writes its name:
// "power.kicad_sch", "./power.kicad_sch") and its bytes.
struct SheetFile {
    QString identity;
    QByteArray bytes;
};

// The file of a sheet the schematic names ("power.kicad_sch"), or why it cannot be read.
using SheetFiles = std::function<Outcome<SheetFile>(const QString& fileName)>;

}  // namespace tq::bom
