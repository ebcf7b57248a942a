// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include <QtGlobal>

#include <array>
#include <atomic>
#include <optional>
#include <string>

namespace tq::bom {

// What reading one file may make, counted as it is made: a file of a few kilobytes may describe
// millions of rows, cells or sheet uses, and what it describes costs, not its size. The limits
// lie far above any real board's list and keep any file within about 2 s and 300 MB.
enum class Made {
    Cells,           // table cells, a repeated cell counted at each repeat
    Characters,      // the text of those cells
    Rows,            // table rows over all sheets, a repeated row counted at each repeat
    UnpackedBytes,   // what zip entries and packed page data unpack to
    SheetUses,       // uses of a schematic's sheets, nested uses counted on each path
    SchematicBytes,  // the files of a schematic and its sheets, each counted once
};

// The stop flag and the budget of one list's reading, handed to the reader's long loops (over
// lines, rows, cells), so that they end soon after a window cancels the reading, the program ends
// or the file has made more than a list ever holds. What they return then is incomplete;
// readPartsList() says why.
class ReadingStop {
public:
    explicit ReadingStop(const std::atomic<bool>* stop = nullptr) : stop_(stop) {}

    // Whether the reading is to stop: cancelled, or over its budget.
    bool stopWanted() const;
    // Counts `count` more of `what`; false, and the reading to stop, once the file has made more
    // than its budget allows.
    bool spend(Made what, qint64 count = 1);
    // Why the reading went over its budget, as one German line; nothing while within.
    std::optional<std::string> overBudget() const;

private:
    const std::atomic<bool>* stop_;
    std::array<qint64, 6> made_{};
    int exceeded_ = -1;
};

// For a reader called without a reading (a test's direct call): nothing stops, nothing is counted.
inline bool stopWanted(const ReadingStop* reading) { return reading && reading->stopWanted(); }
inline bool spend(ReadingStop* reading, Made what, qint64 count = 1) { return !reading || reading->spend(what, count); }

}  // namespace tq::bom
