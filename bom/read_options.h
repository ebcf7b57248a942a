// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "resistor_list/listed_resistor.h"

#include <QString>

#include <atomic>
#include <utility>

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

}  // namespace tq::bom
