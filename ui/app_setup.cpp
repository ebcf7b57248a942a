// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/app_setup.h"

#include "ui/look.h"

#include <QApplication>

namespace tq::ui {

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("tarvo-quarnel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TarvoQuarnel"));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace tq::ui
