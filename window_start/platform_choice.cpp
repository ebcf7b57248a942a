// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/platform_choice.h"

#include <QtGlobal>

namespace tq::start {

DisplayEnvironment currentDisplayEnvironment()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")};
}

QByteArray preferredPlatform(const DisplayEnvironment& env)
{
    // Either the session type or a Wayland display name alone is enough to count as Wayland.
    const bool wayland = env.sessionType == "wayland" || !env.waylandDisplay.isEmpty();
    // For example, with QT_QPA_PLATFORM empty, WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0, the
    // result is "xcb;wayland". With DISPLAY empty, or the platform set by the user, the result is
    // empty.
    if (env.qpaPlatform.isEmpty() && wayland && !env.x11Display.isEmpty())
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

}  // namespace tq::start
