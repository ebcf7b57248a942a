// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "resistor_list/listed_resistor.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <string>
#include <vector>

namespace tq::bom {

// Reads a parts list: a KiCad schematic (6 to 9) or netlist (XML), or a table saved as CSV, TSV or text, with `,`, `;`
// or tab between the cells, found from the file, in UTF-8, UTF-16 or Windows-1252. Refuses, with
// one German line, a file that is binary or has no row that looks like a parts list.
// Reading stops soon after `stop` turns true (from another thread), with the failure kCancelled.
Outcome<PartsList> readPartsList(const QByteArray& bytes, const std::atomic<bool>* stop = nullptr);

// The same for a file's bytes with the file's path: a KiCad schematic reads the sheets it uses from
// its folder (never outside it), a KiCad project (.kicad_pro) its root schematic.
Outcome<PartsList> readPartsList(const QByteArray& bytes, const QString& path, const std::atomic<bool>* stop = nullptr);

inline constexpr char kCancelled[] = "Das Lesen wurde abgebrochen";

// The same for a file, or standard input for "-"; a file over 10 MB is refused unread.
Outcome<PartsList> readPartsListFile(const QString& path);

}  // namespace tq::bom
