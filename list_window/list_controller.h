// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "decoder_hooks.h"
#include "tick_store.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tq::list {

class frmList;

// Brings parts lists into the program beside the decoder window (a file argument, a file dropped
// on the decoder or Ctrl+O there, wired by whoever owns the decoder). A file that cannot be used gives a message box with the
// command line's one-line reason and changes nothing; a list that can opens the list window, whose
// chosen values the decoder shows through its engine.
class ListController : public QObject {
    Q_OBJECT

public:
    ListController(DecoderHooks decoder, TickStore& ticks);
    ~ListController() override;

    // Reads the list and shows it; returns whether it could be used.
    bool openList(const QString& path);
    // Opens the first of several files dropped at once and says which others were not opened.
    bool openFirst(const QStringList& files);
    // Asks for a file (Ctrl+O) and opens it.
    void chooseList();

    frmList* listWindow() const;

    // How a file is chosen; a native dialog unless a test says otherwise.
    std::function<QString(QWidget* parent)> chooseFile;

private:
    bool openWithNote(const QString& path, const QString& note);

    DecoderHooks decoder_;
    TickStore& ticks_;
    QPointer<frmList> window_;
};

}  // namespace tq::list
