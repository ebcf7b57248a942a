// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/sheet_output.h"

#include "modules/module_loader.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace tq::list {

namespace {

// The sheet is drawn by the sheet module, as on the command line.
std::string sheetModuleMissing(const std::string& why)
{
    return "Das Modul für Sortierblätter lässt sich nicht laden: " + why;
}

}  // namespace

// The module's entry reports through `written`, which starts as a failure with an empty message;
// its error is passed on as it is.
Outcome<void> saveSheetPdf(const SortingSheet& sheet, const QString& path)
{
    // The module is loaded on each call; a load failure returns before anything is written.
    const auto write = modules::loadEntry(modules::kSheet);
    if (!write)
        return Outcome<void>::failure(sheetModuleMissing(write.error));
    auto written = Outcome<WrittenSheet>::failure("");
    (*write.value)(sheet, path.toStdString(), written);
    return written ? Outcome<void>::success() : Outcome<void>::failure(written.error);
}

Outcome<void> printSheet(const SortingSheet& sheet, QPrinter& printer, const QString& listName)
{
    // The page is set before the module is even loaded; full page puts the drawing's origin at the
    // paper's corner rather than inside the printer's margins.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Sortierblatt ") + listName);
    const auto print = modules::loadEntry(modules::kSheetPrint);
    if (!print)
        return Outcome<void>::failure(sheetModuleMissing(print.error));
    // Passed back as the print entry left it, starting as a failure with an empty message.
    auto printed = Outcome<void>::failure("");
    (*print.value)(sheet, printer, printed);
    return printed;
}

void askToSaveSheet(QWidget* parent, const SortingSheet& sheet, const QString& suggested)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Als PDF speichern"), suggested,
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the dialog was cancelled; nothing is saved and nothing said.
    if (path.isEmpty())
        return;
    if (const auto saved = saveSheetPdf(sheet, path); !saved)
        QMessageBox::warning(parent, QStringLiteral("Stückliste"), QString::fromStdString(saved.error));
}

void askToPrintSheet(QWidget* parent, const SortingSheet& sheet, const QString& listName)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // A page size chosen in the dialog is replaced by A4 in printSheet().
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const auto printed = printSheet(sheet, printer, listName); !printed)
        QMessageBox::warning(parent, QStringLiteral("Stückliste"), QString::fromStdString(printed.error));
}

}  // namespace tq::list
