// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The sorting sheet out of the list window: saved as PDF or printed, drawn by the sheet module as on
// the command line, and the dialogs that ask where to.

#include "core/outcome.h"
#include "resistor_list/sorting_sheet.h"

#include <QString>

class QPrinter;
class QWidget;

namespace tq::list {

Outcome<void> saveSheetPdf(const SortingSheet& sheet, const QString& path);
// On A4, the whole page; `listName` names the print job.
Outcome<void> printSheet(const SortingSheet& sheet, QPrinter& printer, const QString& listName);

// Asks where to save the sheet (offering `suggested`) and saves it; a failure is said in a message.
void askToSaveSheet(QWidget* parent, const SortingSheet& sheet, const QString& suggested);
// Asks for a printer and prints the sheet; a failure is said in a message.
void askToPrintSheet(QWidget* parent, const SortingSheet& sheet, const QString& listName);

}  // namespace tq::list
