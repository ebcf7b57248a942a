// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The sorting sheet module's entries: loaded by the command line only for --sheet, so that reading
// a parts list never pays for the GUI libraries, and by the list window to save or print a sheet.
// On the command line it draws without a display (offscreen), so it works over ssh too.
#include "modules/module_entries.h"
#include "sheet/sheet_writer.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <cstdio>

extern "C" Q_DECL_EXPORT void tq_write_sheet(const tq::SortingSheet& sheet, const std::string& path,
                                             tq::Outcome<tq::WrittenSheet>& result)
{
    // In the list window the application is there already, with its own handling of messages.
    if (QGuiApplication::instance()) {
        result = tq::sheet::writeSheet(sheet, QString::fromStdString(path));
        return;
    }

    // Fonts and painting need an application object; no display is needed for them.
    // The toolkit's own warnings (no runtime folder, fonts) are no business of a command-line user;
    // what fails is reported in German through the result.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(message));
        });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tarvo-quarnel";
    static char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    result = tq::sheet::writeSheet(sheet, QString::fromStdString(path));
}

extern "C" Q_DECL_EXPORT void tq_print_sheet(const tq::SortingSheet& sheet, QPagedPaintDevice& device,
                                             tq::Outcome<void>& result)
{
    result = tq::sheet::printSheet(sheet, device);
}
