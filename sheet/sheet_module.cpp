// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The sorting sheet module's entry: loaded by the command line only for --sheet, so that reading a
// parts list never pays for the GUI libraries. It draws without a display (offscreen), so it
// works over ssh too.
#include "sheet_layout.h"
#include "sheet_painter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <memory>

namespace {

using tq::SortingSheet;
namespace sheet = tq::sheet;

constexpr int kPdfDpi = 300;
constexpr int kPngDpi = 150;
constexpr double kPageGap = 12.0;  // points between pages stacked in one picture

// Pages one below another on one device (SVG and PNG have no pages).
void paintStacked(QPainter& painter, const SortingSheet& content, const sheet::SheetPages& pages)
{
    const double toDevice = painter.device()->logicalDpiY() / 72.0;
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        painter.save();
        painter.translate(0, page * (sheet::kPageHeight + kPageGap) * toDevice);
        sheet::paintPage(painter, content, pages, page);
        painter.restore();
    }
}

double stackedHeight(const sheet::SheetPages& pages)
{
    return pages.pages.size() * sheet::kPageHeight + (pages.pages.size() - 1) * kPageGap;
}

bool writePdf(const SortingSheet& content, QSaveFile& file)
{
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kPdfDpi);
    writer.setTitle(QStringLiteral("Sortierblatt: ") + QString::fromStdString(content.listName));
    writer.setCreator(QStringLiteral("tarvo-quarnel"));
    const sheet::SheetPages pages = sheet::layOut(content, writer);
    QPainter painter(&writer);
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        sheet::paintPage(painter, content, pages, page);
    }
    return painter.end();
}

bool writeSvg(const SortingSheet& content, QSaveFile& file)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(72);
    generator.setTitle(QStringLiteral("Sortierblatt: ") + QString::fromStdString(content.listName));
    const sheet::SheetPages pages = sheet::layOut(content, generator);
    const QSize size(qRound(sheet::kPageWidth), qRound(stackedHeight(pages)));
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
    const sheet::SheetPages pages = sheet::layOut(content, probe);
    const double toPixels = kPngDpi / 72.0;
    QImage image(qRound(sheet::kPageWidth * toPixels), qRound(stackedHeight(pages) * toPixels), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    paintStacked(painter, content, pages);
    painter.end();
    return image.save(&file, "PNG");
}

}  // namespace

extern "C" Q_DECL_EXPORT bool tq_write_sheet(const SortingSheet& content, const std::string& path, std::string& error)
{
    // Fonts and painting need an application object; no display is needed for them.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tarvo-quarnel";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QString fileName = QString::fromStdString(path);
    // Written whole or not at all: a half-written sheet never replaces a good one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "Das Sortierblatt lässt sich nicht schreiben: " + file.errorString().toStdString();
        return false;
    }
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool painted = suffix == QLatin1String("svg")   ? writeSvg(content, file)
                         : suffix == QLatin1String("png") ? writePng(content, file)
                                                          : writePdf(content, file);
    if (!painted || !file.commit()) {
        error = "Das Sortierblatt lässt sich nicht schreiben: " + file.errorString().toStdString();
        return false;
    }
    return true;
}
