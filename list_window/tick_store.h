// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "outcome.h"

#include <QByteArray>
#include <QSet>
#include <QString>

namespace tq::list {

// Which values of a parts list have been found in the bag, remembered per list: by the list's
// path and the hash of its content, so that an edited list starts afresh. They live in a file of
// their own in the user's data folder (never in the decoder's settings), written whole or not at
// all; a damaged file counts as empty. The newest lists are kept, the oldest forgotten.
class TickStore {
public:
    // The file in the user's data folder (QStandardPaths::AppLocalDataLocation).
    TickStore();
    explicit TickStore(QString file);

    QSet<QString> ticked(const QString& listPath, const QByteArray& contentHash) const;
    Outcome<void> setTicked(const QString& listPath, const QByteArray& contentHash, const QSet<QString>& ticked);

    QString fileName() const { return file_; }

private:
    QString file_;
};

}  // namespace tq::list
