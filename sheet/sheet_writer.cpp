// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "sheet_writer.h"

#include "quoted_text.h"
#include "sheet_painter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cerrno>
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

// One PNG per page, as pdftoppm writes them: one page's pixels at a time, so that a long list
// never needs a picture of all its pages.
std::vector<QByteArray> pngPages(const SortingSheet& content)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kPngDpi / 0.0254);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const SheetPages pages = layOut(content, probe);
    const double toPixels = kPngDpi / 72.0;
    std::vector<QByteArray> encoded;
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
            return {};
        encoded.push_back(std::move(bytes));
    }
    return encoded;
}

// Why a file cannot be written, in German, from what is there and the system's error number.
std::string whyNotWritten(const QString& path, int error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return quotedName(file.fileName().toStdString()) + " ist ein Ordner";
    if (!folder.exists())
        return "den Ordner " + quotedName(file.absolutePath().toStdString()) + " gibt es nicht";
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "auf dem Datenträger ist kein Platz mehr";
    case EFBIG: return "die Datei würde größer, als hier erlaubt ist";
    case EROFS: return "der Datenträger lässt sich nur lesen";
    case EACCES:
    case EPERM: return "keine Schreibrechte für " + quotedName(file.fileName().toStdString()) + " in seinem Ordner";
    case EIO: return "Ein- oder Ausgabefehler des Datenträgers";
    default: break;
    }
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return "keine Schreibrechte für " + quotedName(file.fileName().toStdString()) + " in seinem Ordner";
    return error != 0 ? "Fehler " + std::to_string(error) + " beim Schreiben" : "Fehler beim Schreiben";
}

// Writes the bytes whole or not at all: a half-written sheet never replaces a good one.
Outcome<void> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Outcome<void>::failure(kCannotWrite + whyNotWritten(path, errno));
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        file.cancelWriting();
        return Outcome<void>::failure(kCannotWrite + whyNotWritten(path, error));
    }
    errno = 0;
    if (!file.commit())
        return Outcome<void>::failure(kCannotWrite + whyNotWritten(path, errno));
    return Outcome<void>::success();
}

// "sheet.png" for page 3 of a longer sheet: "sheet-3.png".
QString pagePath(const QString& path, std::size_t page)
{
    const QFileInfo file(path);
    return file.dir().filePath(file.completeBaseName() + QLatin1Char('-') + QString::number(page + 1) +
                               QLatin1Char('.') + file.suffix());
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
    WrittenSheet written;
    if (suffix == QLatin1String("png")) {
        const std::vector<QByteArray> pages = pngPages(content);
        if (pages.empty())
            return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const QString file = pages.size() == 1 ? path : pagePath(path, page);
            if (auto whole = writeWhole(file, pages[page]); !whole)
                return Result::failure(whole.error);
            written.files.push_back(file.toStdString());
        }
        written.pages = static_cast<int>(pages.size());
        return Result::success(std::move(written));
    }
    // Painted into memory first, so that the file is written in one piece whose every byte is checked.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
    const int pages = suffix == QLatin1String("svg") ? writeSvg(content, buffer) : writePdf(content, buffer);
    buffer.close();
    if (pages == 0)
        return Result::failure("Das Sortierblatt ließ sich nicht zeichnen");
    if (auto whole = writeWhole(path, bytes); !whole)
        return Result::failure(whole.error);
    written.files.push_back(path.toStdString());
    written.pages = pages;
    return Result::success(std::move(written));
}

}  // namespace tq::sheet
