// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/list_session.h"

#include "list_window/parts_list_model.h"
#include "resistor_list/row_corrections.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUndoCommand>

namespace tq::list {

// One change of what was found, as the user made it: undone to `before`, done again to `after`.
class FoundStep : public QUndoCommand {
public:
    // Holds the session by reference, so the step must go with the session's undo stack. With
    // `replace`, redo empties found_ before applying `after`; undo never does.
    FoundStep(ListSession& session, FoundPieces before, FoundPieces after, bool replace)
        : session_(session), before_(std::move(before)), after_(std::move(after)), replace_(replace)
    {
    }

    // Pushed after it happened: the first redo has nothing to do.
    void redo() override
    {
        // QUndoStack::push calls redo at once, but recordFound and resetFound apply the change
        // themselves, so that first call is skipped; later redos apply `after`.
        if (std::exchange(pushed_, false))
            return;
        session_.apply(after_, replace_);
    }
    // A 0 in `before` removes the key, so undoing a first tick leaves no entry.
    void undo() override { session_.apply(before_, false); }

private:
    ListSession& session_;
    FoundPieces before_;
    FoundPieces after_;
    bool replace_;
    bool pushed_ = true;
};

ListSession::ListSession(TickStore& ticks, PendingSaves& saves, QObject* parent)
    : QObject(parent), ticks_(ticks), saves_(saves)
{
}

void ListSession::open(const QString& path, const QByteArray& content, const PartsList& list)
{
    // Absolute, so the same file reached by another relative path finds the same ticks; the hash
    // binds them to these bytes.
    path_ = QFileInfo(path).absoluteFilePath();
    hash_ = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    listAsRead_ = list;
    refresh();
}

void ListSession::refresh()
{
    // Corrections go into a copy, so listAsRead_ stays as read. The view must exist before
    // carriedOver, which matches the stored keys against its groups.
    PartsList list = listAsRead_;
    corrected_ = applyCorrections(list, ticks_.corrections(path_));
    correctedList_ = std::move(list);
    view_ = view::viewOf(correctedList_, bands_);
    found_ = carriedOver(ticks_.ticksOf(path_, hash_));
    // The old steps hold values from before, so undo starts afresh.
    undo_.clear();
}

void ListSession::setBands(std::optional<Mode> bands)
{
    if (bands == bands_)
        return;
    bands_ = bands;
    view_ = view::viewOf(correctedList_, bands_);
}

FoundPieces ListSession::carriedOver(const ListTicks& ticks)
{
    carriedNote_.clear();
    // Ticks for this content, or none, are taken as they are, with no note.
    if (!ticks.fromEarlierContent || ticks.found.isEmpty())
        return ticks.found;
    FoundPieces kept;
    // With 5 stored ticks and 3 of their keys among the groups, the note says 3 kept and 2
    // dropped.
    for (const ValueGroup& group : view_.groups) {
        const QString key = PartsListModel::keyOf(group);
        if (ticks.found.contains(key))
            kept.insert(key, ticks.found.value(key));
    }
    const qsizetype dropped = ticks.found.size() - kept.size();
    carriedNote_ = QStringLiteral(
                       "Die Liste wurde seit den letzten Häkchen geändert: %1 nach dem Wert übernommen, %2 "
                       "verworfen (ihr Wert steht nicht mehr in der Liste).")
                       .arg(kept.size())
                       .arg(dropped);
    // Replaces the stored ticks, so the dropped ones leave the store as well.
    store(kept, true);
    return kept;
}

void ListSession::recordFound(const QString& key, int before, int after)
{
    undo_.push(new FoundStep(*this, {{key, before}}, {{key, after}}, false));
    apply({{key, after}}, false);
}

void ListSession::resetFound()
{
    if (found_.isEmpty())
        return;
    FoundPieces none;
    for (auto it = found_.begin(); it != found_.end(); ++it)
        none.insert(it.key(), 0);
    // found_ is copied into the step before apply empties it, so undo restores every value.
    undo_.push(new FoundStep(*this, found_, none, true));
    apply({}, true);
}

void ListSession::takeFoundFromStore()
{
    // Only ticks stored for this very content are taken; nothing is saved back and no undo step is
    // made.
    if (const ListTicks ticks = ticks_.ticksOf(path_, hash_); !ticks.fromEarlierContent) {
        found_ = ticks.found;
        emit foundChanged(found_, false);
    }
}

void ListSession::apply(const FoundPieces& values, bool replace)
{
    if (replace)
        found_.clear();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value() == 0)
            found_.remove(it.key());
        else
            found_.insert(it.key(), it.value());
    }
    // Shown first: a save that fails says so after it.
    emit foundChanged(found_, true);
    // With replace the store is told to hold none; only resetFound replaces, and all its values
    // are 0. Otherwise the values, zeros included, go to the store as given.
    store(replace ? FoundPieces() : values, replace);
}

void ListSession::store(const FoundPieces& changes, bool replace)
{
    // Path and hash are copied, so a later open cannot redirect a queued save. The result gives
    // whether it failed while the store was busy, and the error when nothing was stored.
    saves_.add([&ticks = ticks_, path = path_, hash = hash_, changes, replace](bool wait) {
        ticks.setWaiting(wait);
        const auto stored = ticks.setFound(path, hash, changes, replace);
        ticks.setWaiting(true);
        return PendingSaves::Result{!stored && ticks.busy(), stored ? std::string() : stored.error};
    });
}

}  // namespace tq::list
