// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// One parts list open in a window: the list as read, the values typed for its unreadable rows, the
// bands chosen, the view the window shows, and what was found, with its undo, saved beside the
// list's ticks. The window shows it; it holds no widget.

#include "list_store/tick_store.h"
#include "list_view/list_view.h"
#include "list_window/pending_saves.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>

namespace tq::list {

class ListSession : public QObject {
    Q_OBJECT

public:
    ListSession(TickStore& ticks, PendingSaves& saves, QObject* parent = nullptr);

    // A list read from `path`; `content` is the file's bytes, for its hash.
    void open(const QString& path, const QByteArray& content, const PartsList& list);
    // The list again with the values typed for its rows and the bands chosen; the ticks from the
    // store, those made for an earlier content carried over by value. Undo starts afresh.
    void refresh();
    // Grouped again on other bands; what was found stays.
    void setBands(std::optional<Mode> bands);

    const QString& path() const { return path_; }
    const QByteArray& hash() const { return hash_; }
    const PartsList& listAsRead() const { return listAsRead_; }
    // How many of the rows that could not be read have a value typed by the user.
    int corrected() const { return corrected_; }
    const view::ListView& view() const { return view_; }
    const FoundPieces& found() const { return found_; }
    // How many ticks came over from the list before it was edited; empty when none did.
    const QString& carriedNote() const { return carriedNote_; }
    QUndoStack& undoStack() { return undo_; }

    // The user changed what was found of the value under `key`: one step to undo, saved.
    void recordFound(const QString& key, int before, int after);
    // Every tick taken away, for the next kit: one step to undo.
    void resetFound();
    // What another program left in the store, where it holds the ticks of this content.
    void takeFoundFromStore();

signals:
    // What was found changed; `here` when by this window (a tick, an undo, a reset), not by
    // another program.
    void foundChanged(const FoundPieces& found, bool here);

private:
    friend class FoundStep;
    // Values as a step leaves them, each key to its number (0: none found); saved.
    void apply(const FoundPieces& values, bool replace);
    void store(const FoundPieces& changes, bool replace);
    FoundPieces carriedOver(const ListTicks& ticks);

    TickStore& ticks_;
    PendingSaves& saves_;
    QUndoStack undo_;
    QString path_;
    QByteArray hash_;
    PartsList listAsRead_;
    std::optional<Mode> bands_;
    PartsList correctedList_;
    int corrected_ = 0;
    view::ListView view_;
    FoundPieces found_;
    QString carriedNote_;
};

}  // namespace tq::list
