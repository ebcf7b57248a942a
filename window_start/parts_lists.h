// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside window_start/.

#include <QStringList>

namespace tq::ui {
class frmMain;
}

namespace tq::start {

// Parts lists beside the decoder window: a file argument, a file dropped on the decoder, Ctrl+O.
// The list window and what it needs (reading lists, the sorting sheet, printing) come from a module
// loaded the first time a list is wanted, so the decoder starts as fast without it.
class PartsLists {
public:
    // Listens to the decoder's Ctrl+O and drops.
    explicit PartsLists(ui::frmMain& decoder);

    void open(const QString& path);
    void choose();

private:
    // The first of `files`, or the file dialog when there are none.
    void call(const QStringList& files);

    ui::frmMain& decoder_;
};

}  // namespace tq::start
