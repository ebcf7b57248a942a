// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The sorting sheet module's entry: loaded by the command line only for --sheet, so that reading a
// parts list never pays for the GUI libraries. It draws without a display (offscreen), so it
// works over ssh too.
#include "module_entries.h"
#include "sheet_writer.h"

#include <QGuiApplication>

#include <memory>

extern "C" Q_DECL_EXPORT tq::Outcome<std::vector<std::string>> tq_write_sheet(const tq::SortingSheet& sheet,
                                                                              const std::string& path)
{
    // Fonts and painting need an application object; no display is needed for them.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tarvo-quarnel";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return tq::sheet::writeSheet(sheet, QString::fromStdString(path));
}
