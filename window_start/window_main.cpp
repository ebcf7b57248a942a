// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The window module's entry: everything that needs the GUI libraries starts here.
#include "modules/module_entries.h"
#include "ui/app_setup.h"
#include "ui/frm_main.h"
#include "window_start/list_handover.h"
#include "window_start/parts_lists.h"
#include "window_start/platform_choice.h"
#include "window_start/startup_failure.h"
#include "window_start/startup_warmup.h"
#include "window_start/termination.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

extern "C" Q_DECL_EXPORT int tq_run_window(int argc, char* argv[])
{
    tq::start::installTerminationHandlers();
    tq::start::StartupWarmup warmup;
    const QByteArray platform = tq::start::preferredPlatform(tq::start::currentDisplayEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    tq::start::provideRuntimeFolder();
    tq::start::StartupFailureGuard guard;
    QApplication app(argc, argv);
    guard.release();
    const QStringList arguments = QCoreApplication::arguments();
    // Running already: the list opens there, raised, and this start ends.
    if (arguments.size() > 1 && tq::start::handOver(QFileInfo(arguments.at(1)).absoluteFilePath()))
        return 0;
    warmup.wait();
    tq::ui::prepareApplication();
    tq::ui::frmMain window;
    tq::start::closeOnTermination(&window);
    window.show();
    // Parts lists open beside the decoder: a file given as the argument, dropped, or chosen.
    tq::start::PartsLists lists(window);
    // Read once the event loop runs, so that the end of the program (SIGTERM, the window closed)
    // while the list is read ends the loop and with it the program.
    if (arguments.size() > 1)
        QTimer::singleShot(0, &window, [&lists, path = arguments.at(1)] { lists.open(path); });
    const tq::start::ListHandover handover([&lists](const QString& path) { lists.open(path); }, nullptr);
    return app.exec();
}
