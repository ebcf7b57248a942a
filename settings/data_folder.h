// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tq::settings {

// The program's folder in the user's data folder ($XDG_DATA_HOME/tarvo-quarnel): what is kept for
// parts lists (ticks, corrections, the lists opened last), the same for the windows and the
// command line, which sets no application name.
QString dataFolder();

}  // namespace tq::settings
