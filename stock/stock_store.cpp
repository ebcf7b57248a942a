// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock/stock_store.h"

#include "core/quoted_text.h"
#include "files/lock_failure.h"
#include "files/lock_taking.h"
#include "files/whole_file.h"
#include "settings/damaged_copies.h"
#include "settings/data_folder.h"
#include "stock/stock_csv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace tq::stock {

namespace {

constexpr qint64 kLargestFile = 4 * 1024 * 1024;
constexpr int kStaleLockMs = 10000;

// What the file holds, or why it is not used: damaged (to be moved aside by the next change) or
// there but not readable (left by a run as root, a link, a failing disk), which stays as it is.
struct FileState {
    enum class State { Drawers, Damaged, Unreadable } state = State::Drawers;
    std::vector<StockDrawer> drawers;
    std::string why;
};

FileState readFile(const QString& file)
{
    const QFileInfo info(file);
    // A link to somewhere else is no file of ours (lstat: exists() would follow it).
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile())
        return {FileState::State::Unreadable, {}, "es ist keine gewöhnliche Datei"};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {
            FileState::State::Unreadable, {}, info.isReadable() ? "sie lässt sich nicht öffnen" : "keine Leserechte"};
    if (in.size() > kLargestFile)
        return {FileState::State::Damaged, {}, "größer als 4 MB"};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return {FileState::State::Unreadable, {}, "Fehler beim Lesen"};
    // An empty file is an empty stock, as a person may leave it.
    if (bytes.trimmed().isEmpty())
        return {};
    auto drawers = readStockCsv(bytes);
    if (!drawers)
        return {FileState::State::Damaged, {}, drawers.error};
    return {FileState::State::Drawers, std::move(*drawers.value), {}};
}

}  // namespace

StockStore::StockStore() : StockStore(settings::dataFolder() + QStringLiteral("/vorrat.csv")) {}

StockStore::StockStore(QString file) : file_(std::move(file)) {}

StockStore::Read StockStore::read() const
{
    FileState state = readFile(file_);
    if (state.state == FileState::State::Drawers)
        return {std::move(state.drawers), {}};
    const std::string name = quotedName(QFileInfo(file_).fileName().toStdString());
    if (state.state == FileState::State::Unreadable)
        return {{}, "Der Vorrat " + name + " lässt sich nicht lesen (" + state.why + ")"};
    return {{},
            "Der Vorrat " + name + " ist beschädigt (" + state.why +
                "); er bleibt, bis der Vorrat geändert wird, und wird dann beiseitegelegt"};
}

Outcome<void> StockStore::save(const std::vector<StockDrawer>& drawers)
{
    return change([&drawers](std::vector<StockDrawer>& stock) { stock = drawers; });
}

Outcome<void> StockStore::change(const std::function<void(std::vector<StockDrawer>&)>& edit)
{
    using Result = Outcome<void>;
    busy_ = false;
    // The folder names the user's lists: theirs alone.
    if (!files::makePrivateFolder(QFileInfo(file_).path()))
        return Result::failure("Der Ordner " + QFileInfo(file_).path().toStdString() + " lässt sich nicht anlegen");
    const std::string notSaved =
        "Der Vorrat lässt sich nicht speichern: " + quotedName(QFileInfo(file_).fileName().toStdString()) + " ";
    const QString lockPath = file_ + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    // A folder in the lock's place is no program holding it: nothing to wait for.
    const QFileInfo lockInfo(lockPath);
    if ((lockInfo.exists() && !lockInfo.isFile()) || !files::takeLock(lock, lockPatienceMs_)) {
        busy_ = lock.error() == QLockFile::LockFailedError;
        return Result::failure("Der Vorrat lässt sich nicht speichern: " + files::whyNotLocked(lock, lockPath));
    }

    FileState state = readFile(file_);
    if (state.state == FileState::State::Unreadable)
        return Result::failure(notSaved + "lässt sich nicht lesen (" + state.why + "); sie bleibt, wie sie ist");
    if (state.state == FileState::State::Damaged)
        settings::moveDamagedFileAside(file_);
    edit(state.drawers);
    // Never a file its own reader would take for damaged.
    const QByteArray text = stockCsv(state.drawers);
    if (text.size() > kLargestFile)
        return Result::failure(notSaved + "würde größer als 4 MB; so viele Schubladen hat keine Werkstatt");
    if (auto written = files::writeWholeFile(file_, text, true); !written)
        return Result::failure(notSaved + "lässt sich nicht schreiben: " + written.error);
    return Result::success();
}

}  // namespace tq::stock
