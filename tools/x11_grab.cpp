// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Saves a screenshot of an X11 window (by id) or of the whole screen as PNG.
// Usage: x11-grab OUTPUT.png [WINDOW-ID]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: x11-grab OUTPUT.png [WINDOW-ID]\n");
        return 2;
    }
    bool ok = true;
    const WId window = argc > 2 ? QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0) : 0;
    if (!ok) {
        std::fprintf(stderr, "x11-grab: not a window id: %s\n", argv[2]);
        return 2;
    }
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(window);
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "x11-grab: could not grab or save\n");
        return 1;
    }
    return 0;
}
