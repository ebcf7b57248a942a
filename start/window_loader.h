// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside start/.

namespace tq::start {

// Loads the window module that lies beside the program (as installed, or in the build tree) and
// runs the window until it closes; returns the exit status.
int runWindow(int argc, char* argv[]);

}  // namespace tq::start
