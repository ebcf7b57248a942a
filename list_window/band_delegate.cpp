// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/band_delegate.h"

#include "drawing/resistor_drawing.h"
#include "drawing/twips.h"
#include "list_window/parts_list_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace tq::list {

namespace {

// Draws a resistor picture in a table cell. The style's background and selection are drawn first,
// then the bands the model gives under kBandsRole, offset by kPadding from the left, centred
// vertically and clipped to the drawing's box. sizeHint reserves that drawing plus kPadding on
// each side, the same for every cell. A cell with no bands shows only its background.
constexpr int kPadding = 3;

}  // namespace

void BandDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell's background and selection as the style draws them, then the drawing.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    const QVariant bands = index.data(PartsListModel::kBandsRole);
    // An invalid value (no bands for this cell) leaves background and selection alone.
    if (!bands.isValid())
        return;
    const drawing::ResistorPicture picture = drawing::listPicture(bands.value<BandCode>());
    painter->save();
    // Vertical centring: a 40 px cell with a 24 px drawing starts the drawing 8 px below its top.
    painter->translate(option.rect.left() + kPadding,
                       option.rect.top() + (option.rect.height() - drawing::px(drawing::kDrawingHeight)) / 2);
    // In the translated coordinates, so the clip starts at the drawing's own corner.
    painter->setClipRect(QRect(0, 0, drawing::px(drawing::kDrawingWidth), drawing::px(drawing::kDrawingHeight)));
    drawing::paintResistor(*painter, picture, Qt::black, false);
    if (drawing::toleranceUnknown(bands.value<BandCode>()))
        drawing::paintUnknownTolerance(*painter, Qt::black);
    // Undoes the translation and clip taken at save(), so the painter is as it was for the next
    // cell.
    painter->restore();
}

QSize BandDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Option and index are not consulted: every cell asks for the same size.
    return {drawing::px(drawing::kDrawingWidth) + 2 * kPadding, drawing::px(drawing::kDrawingHeight) + 2 * kPadding};
}

}  // namespace tq::list

#include "moc_band_delegate.cpp"
