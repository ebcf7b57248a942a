// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Mouse events travel through the window system, as a user's would, so modality applies.
#define QTEST_QPA_MOUSE_HANDLING

#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "ui/look.h"

// Keys go to the window that has the keyboard focus, and from there to its focused control.
inline void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QGuiApplication::focusWindow(), key, modifiers);
}

inline void typeChar(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QGuiApplication::focusWindow(), c, modifiers);
}

inline QString hexColour(const QColor& colour) { return colour.name(QColor::HexRgb).toUpper(); }

inline QString background(const QWidget* widget) { return hexColour(widget->palette().color(QPalette::Window)); }

template <typename T = QWidget>
T* child(const QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no child named %s", qPrintable(name));
    return found;
}
