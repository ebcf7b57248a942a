// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "sheet/sheet_writer.h"

#include "files/whole_file.h"
#include "sheet/sheet_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <memory>
#include <vector>

namespace tq::sheet {

namespace {

constexpr char kCannotWrite[] = "Das Sortierblatt lässt sich nicht schreiben: ";

// Paints the pages on a paged device; the pages painted, 0 when painting failed.
int paintPages(const SortingSheet& content, QPagedPaintDevice& device)
{
    const SheetPages pages = layOut(content, device);
    QPainter painter(&device);
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        if (page > 0)
            device.newPage();
        paintPage(painter, content, pages, page);
    }
    return painter.end() ? static_cast<int>(pages.pages.size()) : 0;
}

constexpr int kPdfDpi = 300;
constexpr int kPngDpi = 150;
constexpr double kPageGap = 12.0;  // points between pages stacked in one picture

// Pages one below another on one device (SVG has no pages).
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

int writePdf(const SortingSheet& content, QIODevice& file)
{
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kPdfDpi);
    writer.setTitle(QStringLiteral("Sortierblatt: ") + QString::fromStdString(content.listName));
    writer.setCreator(QStringLiteral("tarvo-quarnel"));
    return paintPages(content, writer);
}

int writeSvg(const SortingSheet& content, QIODevice& file)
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
    return painter.end() ? static_cast<int>(pages.pages.size()) : 0;
}

// "sheet.png" for page 3 of a longer sheet: "sheet-3.png".
QString pagePath(const QString& path, std::size_t page)
{
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QLatin1Char('-') + QString::number(page + 1) +
                               QLatin1Char('.') + file.suffix());
}

// One PNG per page, as pdftoppm writes them, one page's pixels at a time, each into a file beside
// its target; once every page is written they replace the old pages together, and pages of an
// earlier, longer sheet of the same name go. A failure at any page leaves every old page as it was.
Outcome<WrittenSheet> writePngPages(const SortingSheet& content, const QString& path)
{
    using Result = Outcome<WrittenSheet>;
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kPngDpi / 0.0254);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const SheetPages pages = layOut(content, probe);
    if (pages.pages.empty())
        return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
    const double toPixels = kPngDpi / 72.0;
    std::vector<std::unique_ptr<files::WholeFile>> written;
    for (std::size_t page = 0; page < pages.pages.size(); ++page) {
        QImage image(qRound(kPageWidth * toPixels), qRound(kPageHeight * toPixels), QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        QPainter painter(&image);
        paintPage(painter, content, pages, page);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
        auto file = std::make_unique<files::WholeFile>(pages.pages.size() == 1 ? path : pagePath(path, page));
        Outcome<void> done = file->open();
        if (done)
            done = file->write(bytes);
        if (done)
            done = file->finish();
        if (!done)
            return Result::failure(kCannotWrite + done.error);
        written.push_back(std::move(file));
    }
    WrittenSheet sheet;
    for (const auto& file : written) {
        if (auto done = file->replaceTarget(); !done)
            return Result::failure(kCannotWrite + done.error);
        sheet.files.push_back(file->target().toStdString());
    }
    // Pages after the last, left by an earlier sheet: only regular files, never through a link.
    for (std::size_t page = pages.pages.size() == 1 ? 0 : pages.pages.size();; ++page) {
        const QString old = pagePath(path, page);
        if (!QFileInfo::exists(old) || files::refusedTarget(old) || !QFile::remove(old))
            break;
    }
    sheet.pages = static_cast<int>(pages.pages.size());
    return Result::success(std::move(sheet));
}

}  // namespace

Outcome<void> printSheet(const SortingSheet& content, QPagedPaintDevice& device)
{
    if (!paintPages(content, device))
        return Outcome<void>::failure("Das Sortierblatt ließ sich nicht drucken");
    return Outcome<void>::success();
}

Outcome<WrittenSheet> writeSheet(const SortingSheet& content, const QString& path)
{
    using Result = Outcome<WrittenSheet>;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return writePngPages(content, path);
    WrittenSheet written;
    // Painted into memory first, so that the file is written in one piece whose every byte is checked.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
    const int pages = suffix == QLatin1String("svg") ? writeSvg(content, buffer) : writePdf(content, buffer);
    buffer.close();
    if (pages == 0)
        return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
    if (auto whole = files::writeWholeFile(path, bytes); !whole)
        return Result::failure(kCannotWrite + whole.error);
    written.files.push_back(path.toStdString());
    written.pages = pages;
    return Result::success(std::move(written));
}

}  // namespace tq::sheet
