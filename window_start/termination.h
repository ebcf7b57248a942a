// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside window_start/.

class QWidget;

namespace tq::start {

// SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in a terminal) close the window the normal
// way, so its settings are saved. Install the handlers first thing in main(); a signal that comes
// before the event loop runs waits for it.
void installTerminationHandlers();

// Closes `window` when one of those signals arrives. Needs the application object.
void closeOnTermination(QWidget* window);

}  // namespace tq::start
