// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_loader.h"

#include "window_module.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace tq::ui {

int runWindow(int argc, char* argv[])
{
    // Found from where the program itself lies, never from the environment or the working folder.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString path = QFileInfo(self).absolutePath() + QLatin1Char('/') + QLatin1String(kWindowModuleFromProgram);
    QLibrary module(path);
    const auto run = reinterpret_cast<WindowEntry>(module.resolve(kWindowEntry));
    if (!run) {
        std::fprintf(stderr, "tarvo-quarnel: Das Fenster lässt sich nicht laden: %s\n",
                     qPrintable(module.errorString()));
        return 1;
    }
    return run(argc, argv);
}

}  // namespace tq::ui
