// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "resistor_list/listed_resistor.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <string>
#include <vector>

namespace tq::bom {

// How one list is read.
struct ReadOptions {
    ReadOptions() = default;
    explicit ReadOptions(QString filePath, QString chosenValueColumn = {}, const std::atomic<bool>* stopFlag = nullptr)
        : path(std::move(filePath)), valueColumn(std::move(chosenValueColumn)), stop(stopFlag)
    {
    }

    // Where the bytes come from: a KiCad schematic reads the sheets it uses from its folder (never
    // outside it), a KiCad project (.kicad_pro) its root schematic. Empty for bytes from nowhere.
    QString path;
    // The value column the user chose for this list, by its header's name; empty: the reader's own.
    QString valueColumn;
    // Reading stops soon after this turns true (from another thread).
    const std::atomic<bool>* stop = nullptr;
};

// How a reading ended.
enum class ReadEnd {
    Read,         // the list, whole
    Refused,      // a file that is no list, or cannot be read; the error says why
    Cancelled,    // the stop flag turned true
    OverBudget,   // the file described more than any list holds (the error says what)
    OutOfMemory,  // reading needed more memory than was free
};

struct [[nodiscard]] ListRead : Outcome<PartsList> {
    ListRead(Outcome<PartsList> outcome, ReadEnd howEnded) : Outcome<PartsList>(std::move(outcome)), end(howEnded) {}
    ReadEnd end;
};

inline constexpr char kCancelled[] = "Das Lesen wurde abgebrochen";

// Reads a parts list of any kind the table of formats knows (list_formats.h): schematics,
// netlists, spreadsheets, web pages, or a table saved as CSV, TSV or text, in UTF-8, UTF-16 or a
// legacy code page. Refuses, with one German line, a file that is binary or has no row that looks
// like a parts list, and a file that describes more than any list holds.
ListRead readPartsList(const QByteArray& bytes, const ReadOptions& options = {});

// The same for a file, or standard input for "-"; a file over 10 MB is refused unread.
ListRead readPartsListFile(const QString& path, const QString& chosenValueColumn = {});

}  // namespace tq::bom
