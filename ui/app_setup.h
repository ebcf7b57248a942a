// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

namespace tq::ui {

// Prepares the running QApplication for the program's windows: names, icon.
void prepareApplication();

}  // namespace tq::ui
