// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "sheet_writer.h"

#include "sheet_painter.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace tq::sheet {

namespace {

// Paints the pages on a paged device; false when painting failed.
bool paintPages(const SortingSheet& content, QPagedPaintDevice& device)
{
    const SheetPages pages = layOut(content, device);
    QPainter painter(&device);
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, content, pages, page);
    }
    return painter.end();
}


constexpr int kPdfDpi = 300;
constexpr int kPngDpi = 150;
constexpr double kPageGap = 12.0;  // points between pages stacked in one picture

// Pages one below another on one device (SVG and PNG have no pages).
void paintStacked(QPainter& painter, const SortingSheet& content, const SheetPages& pages)
{
    const double toDevice = painter.device()->logicalDpiY() / 72.0;
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        painter.save();
        painter.translate(0, page * (kPageHeight + kPageGap) * toDevice);
        paintPage(painter, content, pages, page);
        painter.restore();
    }
}

double stackedHeight(const SheetPages& pages)
{
    return pages.pages.size() * kPageHeight + (pages.pages.size() - 1) * kPageGap;
}

bool writePdf(const SortingSheet& content, QSaveFile& file)
{
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kPdfDpi);
    writer.setTitle(QStringLiteral("Sortierblatt: ") + QString::fromStdString(content.listName));
    writer.setCreator(QStringLiteral("tarvo-quarnel"));
    return paintPages(content, writer);
}

bool writeSvg(const SortingSheet& content, QSaveFile& file)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(72);
    generator.setTitle(QStringLiteral("Sortierblatt: ") + QString::fromStdString(content.listName));
    const SheetPages pages = layOut(content, generator);
    const QSize size(qRound(kPageWidth), qRound(stackedHeight(pages)));
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    paintStacked(painter, content, pages);
    return painter.end();
}

bool writePng(const SortingSheet& content, QSaveFile& file)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kPngDpi / 0.0254);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const SheetPages pages = layOut(content, probe);
    const double toPixels = kPngDpi / 72.0;
    QImage image(qRound(kPageWidth * toPixels), qRound(stackedHeight(pages) * toPixels), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    paintStacked(painter, content, pages);
    painter.end();
    return image.save(&file, "PNG");
}

}  // namespace

Outcome<void> printSheet(const SortingSheet& content, QPagedPaintDevice& device)
{
    if (!paintPages(content, device))
        return Outcome<void>::failure("Das Sortierblatt ließ sich nicht drucken");
    return Outcome<void>::success();
}

Outcome<void> writeSheet(const SortingSheet& content, const QString& path)
{
    // Written whole or not at all: a half-written sheet never replaces a good one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome<void>::failure("Das Sortierblatt lässt sich nicht schreiben: " + file.errorString().toStdString());
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool painted = suffix == QLatin1String("svg")   ? writeSvg(content, file)
                         : suffix == QLatin1String("png") ? writePng(content, file)
                                                          : writePdf(content, file);
    if (!painted || !file.commit())
        return Outcome<void>::failure("Das Sortierblatt lässt sich nicht schreiben: " + file.errorString().toStdString());
    return Outcome<void>::success();
}

}  // namespace tq::sheet
