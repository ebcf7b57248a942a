// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/rgb.h"

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPalette>

class QWidget;

namespace tq::ui {

// Fonts, colours, pointers and the icon that both windows share.

// A font by face name and point size, as the windows' layout names them, in the font a Linux
// desktop has in its place.
QFont layoutFont(const char* family, double pointSize, bool bold = false);

// The face of the default dialog font, for windows and for controls without a font of their own.
QFont dialogFont();

// Gives a label an opaque background of the given colour.
void paintLabel(QWidget* label, Rgb background);
// Colours a label's caption.
void setTextColour(QWidget* widget, const QColor& colour);

enum class Pointer { WindowArrow, Hand, WhiteArrow };
QCursor pointer(Pointer which);

QIcon programIcon();

// Decodes the icon and pointer images ahead of their first use; safe on any thread.
void decodeImages();

// The colours of both windows, the same on every desktop: a colour-code tool shows the colours
// it was designed with, whatever scheme the desktop has (tooltips still follow the desktop).
QPalette designedPalette();

// What both windows share: name, caption, icon, designed palette, dialog font, fixed client size,
// window arrow.
void setUpFixedWindow(QWidget* window, const char* name, const QString& caption, const QSize& clientSize);

}  // namespace tq::ui
