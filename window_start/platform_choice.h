// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace tq::start {

// The environment that decides which display platform the program runs on.
struct DisplayEnvironment {
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM
    QByteArray sessionType;     // XDG_SESSION_TYPE
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray x11Display;      // DISPLAY
};

DisplayEnvironment currentDisplayEnvironment();

// Wayland does not let a program place its own window, which would lose the stored position. On a
// Wayland session with an X server at hand (XWayland), and unless the user chose a platform,
// returns "xcb;wayland": X11, and Wayland where the X11 plugin cannot load; otherwise nothing, and
// Qt chooses as usual.
QByteArray preferredPlatform(const DisplayEnvironment& env);

}  // namespace tq::start
