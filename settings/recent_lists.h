// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

namespace tq::settings {

// The parts lists opened last, newest first, kept beside the ticks in the user's data folder
// (never in the decoder's settings): offered again by the decoder's menu, Ctrl+O and the list
// window, so that a list is one step away after the program was ended.
class RecentLists {
public:
    // The file in the program's data folder.
    RecentLists();
    explicit RecentLists(QString file);

    static constexpr int kKept = 8;

    // Newest first; lists that are gone are left out.
    QStringList lists() const;
    // `path` (absolute) becomes the newest. Never written through a link.
    void add(const QString& path);

private:
    QString file_;
};

}  // namespace tq::settings
