// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/look.h"

#include "drawing/colours.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace tq::ui {

using drawing::toColor;

namespace {

// The faces the layout names, and the Debian fonts that stand in for them.
struct Substitution {
    const char* face;
    const char* standIn;
};
constexpr Substitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},    {"MS Sans Serif", "Liberation Sans"}, {"Small Fonts", "Liberation Sans"},
    {"Comic Sans MS", "Comic Neue"}, {"Symbol", "Liberation Serif"},
};

// Faces whose stand-in runs wider than the original; condensed a little so texts wrap as laid out.
struct FaceStretch {
    const char* face;
    int stretch;
};
constexpr FaceStretch kStretches[] = {
    {"MS Sans Serif", 95},
};

struct PointerImage {
    const char* file;
    int hotX;
    int hotY;
};
constexpr PointerImage kPointers[] = {
    {"pointer-window-arrow", 0, 0},
    {"pointer-hand", 5, 0},
    {"pointer-white-arrow", 0, 0},
};

// The icon and the pointers at 1x and 2x, compiled in (an XPM image is C source).
#include "resources/icon.xpm"
#include "resources/icon@2x.xpm"
#include "resources/pointer-hand.xpm"
#include "resources/pointer-hand@2x.xpm"
#include "resources/pointer-white-arrow.xpm"
#include "resources/pointer-white-arrow@2x.xpm"
#include "resources/pointer-window-arrow.xpm"
#include "resources/pointer-window-arrow@2x.xpm"

struct XpmImage {
    const char* name;
    const char* const* rows;
};
const XpmImage kXpmImages[] = {
    {"icon", icon},
    {"icon@2x", icon_2x},
    {"pointer-hand", pointer_hand},
    {"pointer-hand@2x", pointer_hand_2x},
    {"pointer-white-arrow", pointer_white_arrow},
    {"pointer-white-arrow@2x", pointer_white_arrow_2x},
    {"pointer-window-arrow", pointer_window_arrow},
    {"pointer-window-arrow@2x", pointer_window_arrow_2x},
};

// Every image, decoded once, by whichever thread asks first (the warm-up thread at start-up); the
// initialisation of a local static is thread-safe.
const std::array<QImage, std::size(kXpmImages)>& decodedImages()
{
    static const std::array<QImage, std::size(kXpmImages)> decoded = [] {
        std::array<QImage, std::size(kXpmImages)> images;
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i] = QImage(kXpmImages[i].rows);
        return images;
    }();
    return decoded;
}

QImage builtInImage(const QString& name)
{
    for (std::size_t i = 0; i < std::size(kXpmImages); ++i) {
        if (name == QLatin1String(kXpmImages[i].name))
            return decodedImages()[i];
    }
    return {};
}

// The image, or its twice-as-dense drawing where the screen wants it.
QPixmap densePixmap(const QString& name)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (ratio > 1.0) {
        QPixmap dense = QPixmap::fromImage(builtInImage(name + QStringLiteral("@2x")));
        dense.setDevicePixelRatio(2.0);
        return dense;
    }
    return QPixmap::fromImage(builtInImage(name));
}

}  // namespace

QFont layoutFont(const char* family, double pointSize, bool bold)
{
    // Asked for by the stand-in's own name: a face the font database does not know (such as
    // "Arial") makes Qt ask fontconfig for a sorted list of every installed font, twice per face
    // and size, before it settles on one (about a millisecond each at start-up).
    const char* installed = family;
    for (const Substitution& s : kSubstitutions) {
        if (qstrcmp(s.face, family) == 0)
            installed = s.standIn;
    }
    QFont font(QString::fromLatin1(installed));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    for (const FaceStretch& s : kStretches) {
        if (qstrcmp(s.face, family) == 0)
            font.setStretch(s.stretch);
    }
    return font;
}

QFont dialogFont() { return layoutFont("MS Sans Serif", 8.25); }

void paintLabel(QWidget* label, Rgb background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toColor(background));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QCursor pointer(Pointer which)
{
    // Each image is decoded once; a QCursor is a cheap shared handle after that.
    static std::array<std::optional<QCursor>, std::size(kPointers)> cache;
    std::optional<QCursor>& cursor = cache[static_cast<std::size_t>(which)];
    if (!cursor) {
        const PointerImage& image = kPointers[static_cast<int>(which)];
        cursor.emplace(densePixmap(QString::fromLatin1(image.file)), image.hotX, image.hotY);
    }
    return *cursor;
}

QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon drawn;
        drawn.addPixmap(QPixmap::fromImage(builtInImage(QStringLiteral("icon"))));
        // Read from an "@2x" name, the image counts as 32 px at double density; the window manager
        // is to be offered it as the 64 px icon it is.
        QImage large = builtInImage(QStringLiteral("icon@2x"));
        large.setDevicePixelRatio(1.0);
        drawn.addPixmap(QPixmap::fromImage(large));
        return drawn;
    }();
    return icon;
}

void decodeImages() { decodedImages(); }

QPalette designedPalette()
{
    static const QPalette palette = [] {
        // Qt's own light scheme, which the windows were laid out in. Every role is set one by one,
        // so none of them falls back to the desktop's scheme.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette light = fusion->standardPalette();
        QPalette designed;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                designed.setBrush(g, r, light.brush(g, r));
            }
        }
        return designed;
    }();
    return palette;
}

void setUpFixedWindow(QWidget* window, const char* name, const QString& caption, const QSize& clientSize)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setPalette(designedPalette());
    window->setWindowTitle(caption);
    window->setWindowIcon(programIcon());
    window->setFont(dialogFont());
    window->setFixedSize(clientSize);
    window->setCursor(pointer(Pointer::WindowArrow));
}

}  // namespace tq::ui
