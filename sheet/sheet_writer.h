// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "sorting_sheet.h"

#include <QString>

#include <string>

class QPagedPaintDevice;

namespace tq::sheet {

// Writes the sheet to `path` as PDF, SVG or PNG by its ending (PDF for any other), whole or not at
// all; false and a German reason when it cannot. Needs a QGuiApplication.
bool writeSheet(const SortingSheet& content, const QString& path, std::string& error);

// Paints the sheet page by page on a paged device, such as a printer; false when painting failed.
bool printSheet(const SortingSheet& content, QPagedPaintDevice& device);

}  // namespace tq::sheet
