// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The sorting sheet module's entry: loaded by the command line only for --sheet, so that reading a
// parts list never pays for the GUI libraries. It draws without a display (offscreen), so it
// works over ssh too.
#include "modules/module_entries.h"
#include "sheet/sheet_writer.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <cstdio>

#include <memory>

extern "C" Q_DECL_EXPORT tq::Outcome<tq::WrittenSheet> tq_write_sheet(const tq::SortingSheet& sheet,
                                                                     const std::string& path)
{
    // Fonts and painting need an application object; no display is needed for them.
    // The toolkit's own warnings (no runtime folder, fonts) are no business of a command-line user;
    // what fails is reported in German through the result.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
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
