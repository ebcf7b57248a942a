// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/data_folder.h"

#include <QStandardPaths>

namespace tq::settings {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tarvo-quarnel");
}

}  // namespace tq::settings
