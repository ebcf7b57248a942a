// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// What the tests that drive the real program in a private X server share: xdotool, window
// geometry, and where the main window draws what.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>

// Window-relative centres of the drawn band slots: Frame1 (6,2) + drawing (12,38) + slot centre.
inline constexpr int kBandY = 2 + 38 + 18;
inline constexpr int kBandX[] = {6 + 12 + 48, 6 + 12 + 68, 6 + 12 + 88, 6 + 12 + 108, 6 + 12 + 136};
// Window-relative centre of palette label i.
inline QPoint paletteCentre(int i) { return {6 + 10 + 2 + 32 * i + 13, 2 + 84 + 2 + 7}; }

inline QString run(const QStringList& args, int timeoutMs = 10000)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForFinished(timeoutMs))
        return QStringLiteral("<timeout>");
    QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    while (out.endsWith('\n'))
        out.chop(1);
    return out;
}

struct Geometry {
    QRect rect;
    bool ok = false;
};

inline Geometry windowGeometry(const QString& id)
{
    Geometry g;
    int x = 0, y = 0, w = 0, h = 0, found = 0;
    for (const QString& line : run({"getwindowgeometry", "--shell", id}).split('\n')) {
        const QString key = line.section('=', 0, 0);
        const int value = line.section('=', 1).toInt();
        if (key == "X")
            x = value, ++found;
        if (key == "Y")
            y = value, ++found;
        if (key == "WIDTH")
            w = value, ++found;
        if (key == "HEIGHT")
            h = value, ++found;
    }
    g.rect = QRect(x, y, w, h);
    g.ok = found == 4;
    return g;
}

inline QString colourAt(const QImage& screen, const QPoint& p) { return QColor(screen.pixel(p)).name().toUpper(); }
