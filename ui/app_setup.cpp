// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "app_setup.h"

#include "look.h"

#include <QApplication>

namespace tq::ui {

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("tarvo-quarnel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TarvoQuarnel"));
    QApplication::setWindowIcon(programIcon());
}

}  // namespace tq::ui
