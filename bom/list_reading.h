// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// What every kind of file is read into before its parts are judged, and the file as the readers
// see it.

#include "bom/raw_part.h"
#include "bom/read_options.h"
#include "bom/reading_stop.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tq::bom {

struct ListReading {
    std::vector<RawPart> parts;
    std::vector<std::string> notes;
    std::vector<std::string> columnNames;  // a table's header, for the user to choose the value column
    int valueColumn = -1;
    // Resistor rows above a table's header, not read: said, never dropped unseen (kept apart, so
    // that they do not count for the layout or sheet they stand in).
    std::vector<RawPart> aboveHeader;
};

// A file to read: its bytes and path, and its text once a kind has asked for it.
class ListFile {
public:
    ListFile(const QByteArray& bytes, const QString& path, ReadingStop* reading)
        : bytes_(bytes), path_(path), reading_(reading)
    {
    }

    const QByteArray& bytes() const { return bytes_; }
    const QString& path() const { return path_; }
    // The bytes as UTF-8 text (listText()), decoded once, or why they are none.
    const Outcome<QByteArray>& text() const;
    // Whether the bytes are text (a binary file is not).
    bool isText() const { return static_cast<bool>(text()); }
    // The reading's stop flag and budget, for every reader's loops.
    ReadingStop* stop() const { return reading_; }

private:
    const QByteArray& bytes_;
    QString path_;
    ReadingStop* reading_;
    mutable std::optional<Outcome<QByteArray>> text_;
};

}  // namespace tq::bom
