// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/parts_list.h"
#include "list_store/tick_store.h"
#include "modules/decoder_hooks.h"
#include "settings/recent_lists.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace tq::list {

class frmList;

// Brings parts lists into the program beside the decoder window (a file argument, a file dropped
// on the decoder or Ctrl+O there, wired by whoever owns the decoder). A file that cannot be used gives a message box
// with the command line's one-line reason and changes nothing; a list that can opens the list window, whose chosen
// values the decoder shows through its engine. A list is read on a thread of its own: the windows stay drawn and
// answer, a read that takes long shows its progress and can be cancelled. Files that come while a list is being read or
// a message is shown (many at once from a file manager) wait and then open as one batch: the first of them, the others
// named, one message at most, never a message box per file.
class ListController : public QObject {
    Q_OBJECT

public:
    struct ReadList {
        Outcome<QByteArray> bytes;
        bom::ListRead list;
    };
    // How a list is read (off the GUI thread), with the value column the user chose for it (empty:
    // the reader's own); reading stops when `stop` turns true.
    using Reader =
        std::function<ReadList(const QString& path, const QString& valueColumn, const std::atomic<bool>& stop)>;

    ListController(DecoderHooks decoder, TickStore& ticks);
    ~ListController() override;

    // Reads the list and shows it; returns whether it could be used.
    bool openList(const QString& path);
    // Opens the first of several files dropped at once and says which others were not opened.
    bool openFirst(const QStringList& files);
    // Asks for a file (Ctrl+O) and opens it.
    void chooseList();

    // The window of the list opened last (each list has a window of its own).
    frmList* listWindow() const;
    // Every list window, open or closed.
    QList<frmList*> listWindows() const;

    // How a file is chosen, `last` (the list opened last) offered first; a native dialog unless a
    // test says otherwise.
    std::function<QString(QWidget* parent, const QString& last)> chooseFile;
    // How a file is read: the parts-list reader unless a test says otherwise.
    Reader readList;

private:
    // Opens the first of `files` unless a list is being read or a message shown; then they wait.
    bool openBatch(const QStringList& files, const QString& how);
    void openWaiting();
    bool openWithNote(const QString& path, const QString& note);
    ReadList readAside(const QString& path);
    void showFailure(const QString& path, const std::string& error, const QString& note);
    QWidget* frontWindow() const;
    settings::RecentLists recentLists() const;
    // The window for `path`: its own when it has one, else one closed before, else a new one.
    frmList* windowFor(const QString& path);
    void place(frmList* window);

    DecoderHooks decoder_;
    TickStore& ticks_;
    std::vector<QPointer<frmList>> windows_;
    QPointer<frmList> last_;
    bool busy_ = false;
    QStringList waiting_;
};

}  // namespace tq::list
