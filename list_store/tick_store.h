// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "resistor_list/row_corrections.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace tq::list {

// Which values of a parts list have been found in the bag, and how many pieces of those not yet
// found whole, remembered per list: by the list's path and the hash of its content. A list edited
// since gets the ticks of its path's newest content, for the window to carry over by value. They
// live in a file of
// their own in the user's data folder (never in the decoder's settings). Several programs may
// tick at once: each change is one locked read, merge and whole write, so no program's ticks
// overwrite another's. A damaged file is moved aside, as the settings store does, before the next
// change starts a new one; a file that is there but cannot be read (left by a run as root, a link,
// a failing disk) is no damage: it stays as it is and changes are refused with the reason. The
// newest lists are kept, the oldest forgotten, also so that the file never grows past the 4 MB the
// store reads back. It is written whole, never through a link.
// A value's key and its pieces found; kWhole for a value found whole, whatever its count.
using FoundPieces = QHash<QString, int>;
inline constexpr int kWhole = -1;

struct ListTicks {
    FoundPieces found;
    bool fromEarlierContent = false;  // the list's path held other content when these were made
};

class TickStore {
public:
    // The file in the program's data folder.
    TickStore();
    explicit TickStore(QString file);

    // The values found whole.
    QSet<QString> ticked(const QString& listPath, const QByteArray& contentHash) const;
    // What was found in this content of the list, else in the newest content the path had.
    ListTicks ticksOf(const QString& listPath, const QByteArray& contentHash) const;
    // Ticks or unticks one value of a list, leaving every other tick as the file has it now.
    [[nodiscard]] Outcome<void> setTick(const QString& listPath, const QByteArray& contentHash, const QString& key,
                                        bool ticked);
    // Sets the pieces found of some values (0: none), leaving every other value as the file has it
    // now; with `replace`, the list's other values are forgotten.
    [[nodiscard]] Outcome<void> setFound(const QString& listPath, const QByteArray& contentHash,
                                         const FoundPieces& changes, bool replace = false);

    // The values the user typed for rows of the list that could not be read; they follow the
    // list's path, and each applies while its row reads as it did.
    std::vector<RowCorrection> corrections(const QString& listPath) const;
    // Keeps (an empty value: forgets) the value typed for one row.
    [[nodiscard]] Outcome<void> setCorrection(const QString& listPath, const RowCorrection& correction);

    // The column the user chose to read the list's values from, by its header's name; empty: the
    // reader's choice.
    QString valueColumn(const QString& listPath) const;
    [[nodiscard]] Outcome<void> setValueColumn(const QString& listPath, const QString& column);

    QString fileName() const { return file_; }

    // Whether a change waits while another program holds the file (the command line, a test), or
    // is refused at once, busy() (a window, which must not freeze: it keeps the change and tries
    // again).
    void setWaiting(bool waiting) { waiting_ = waiting; }
    // Whether the last change was refused only because another program holds the file just now.
    bool busy() const { return busy_; }

private:
    [[nodiscard]] Outcome<void> changeCorrections(
        const QString& listPath,
        const std::function<void(std::vector<RowCorrection>& rows, QString& valueColumn)>& change);
    [[nodiscard]] Outcome<void> changeFile(
        const char* what, const std::function<void(QJsonArray& lists, QJsonArray& corrections)>& change);

    QString file_;
    bool waiting_ = true;
    bool busy_ = false;
};

}  // namespace tq::list
