// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/zip_archive.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "core/quoted_text.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <QBuffer>

namespace tq::bom {

namespace {

// No spreadsheet of a parts list comes near these.
// XML packs well, but not a thousandfold; a bomb does.

}  // namespace

bool isZipArchive(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04"); }

Outcome<ZipArchive> ZipArchive::open(const QByteArray& bytes, ReadingStop* stop)
{
    ZipArchive archive(bytes, stop);
    QBuffer buffer(&archive.bytes_);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return Outcome<ZipArchive>::failure("Das ZIP-Archiv ist beschädigt");
    if (zip.getEntriesCount() > kMaxZipEntries)
        return Outcome<ZipArchive>::failure("Das ZIP-Archiv hat mehr als 10.000 Einträge");
    archive.names_ = zip.getFileNameList();
    zip.close();
    return Outcome<ZipArchive>::success(std::move(archive));
}

Outcome<QByteArray> ZipArchive::read(const QString& name) const
{
    using Result = Outcome<QByteArray>;
    const std::string quoted = quotedText(name.toStdString());
    QByteArray bytes = bytes_;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return Result::failure("Im Archiv fehlt " + quoted);
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return Result::failure("Der Eintrag " + quoted + " ist beschädigt");
    const auto packed = static_cast<qint64>(info.compressedSize);
    const auto unpacked = static_cast<qint64>(info.uncompressedSize);
    if (unpacked > kMaxZipEntryBytes)
        return Result::failure("Der Eintrag " + quoted + " ist entpackt größer als 64 MB");
    if (unpacked > kPackingRatioFrom && unpacked > kMaxPackingRatio * std::max<qint64>(packed, 1))
        return Result::failure("Der Eintrag " + quoted + " ist enger gepackt, als ein Dokument es je ist");
    // Each entry counts at each read: one sheet named a hundred times is a hundred sheets.
    if (!spend(stop_, Made::UnpackedBytes, unpacked))
        return Result::failure("Das ZIP-Archiv entpackt zu mehr, als eine Tabelle je hat");
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure("Der Eintrag " + quoted + " lässt sich nicht entpacken");
    // The sizes in the archive may lie: never more than they say is read.
    QByteArray content = file.read(std::min(unpacked, kMaxZipEntryBytes) + 1);
    const bool damaged = content.size() != unpacked || file.getZipError() != 0;
    file.close();
    if (damaged || file.getZipError() != 0)
        return Result::failure("Der Eintrag " + quoted + " ist beschädigt");
    return Result::success(std::move(content));
}

}  // namespace tq::bom
