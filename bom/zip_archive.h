// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// The entries of a zip archive held in memory (.xlsx, .ods), read within limits that an archive
// built to exhaust memory cannot pass: entries, unpacked size, and how much each packs.

#include "core/outcome.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace tq::bom {

class ReadingStop;

class ZipArchive {
public:
    // What is unpacked is counted against `stop`'s budget (nothing is counted without one).
    static Outcome<ZipArchive> open(const QByteArray& bytes, ReadingStop* stop);

    bool contains(const QString& name) const { return names_.contains(name); }
    // The unpacked entry, or why not: missing, too large, packed too tightly, damaged.
    Outcome<QByteArray> read(const QString& name) const;

private:
    ZipArchive(const QByteArray& bytes, ReadingStop* stop) : bytes_(bytes), stop_(stop) {}

    QByteArray bytes_;
    ReadingStop* stop_;
    QStringList names_;
};

// Whether the bytes begin as a zip archive.
bool isZipArchive(const QByteArray& bytes);

}  // namespace tq::bom
