// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/parts_lists.h"

#include "modules/module_loader.h"
#include "ui/frm_main.h"

#include <QMessageBox>

namespace tq::start {

// Each handler captures this and uses decoder_ as its context, so a PartsLists must live as long
// as the decoder can send these signals.
PartsLists::PartsLists(ui::frmMain& decoder) : decoder_(decoder)
{
    QObject::connect(&decoder_, &ui::frmMain::partsListWanted, &decoder_, [this] { choose(); });
    QObject::connect(&decoder_, &ui::frmMain::partsListDropped, &decoder_,
                     [this](const QStringList& files) { call(files); });
    QObject::connect(&decoder_, &ui::frmMain::partsListChosen, &decoder_, [this](const QString& path) { open(path); });
}

void PartsLists::open(const QString& path) { call({path}); }

// An empty list reaches the module as the request for the file dialog.
void PartsLists::choose() { call({}); }

void PartsLists::call(const QStringList& files)
{
    // The module entry is looked up on every call. If that fails, a warning with the loader's
    // error text is shown and nothing opens.
    const auto open = modules::loadEntry(modules::kList);
    if (!open) {
        QMessageBox::warning(&decoder_, QStringLiteral("Stückliste"),
                             "Die Stückliste lässt sich nicht laden: " + QString::fromStdString(open.error));
        return;
    }
    // The hooks capture the decoder itself rather than this, so they keep working when the
    // PartsLists is gone.
    ui::frmMain* decoder = &decoder_;
    const DecoderHooks hooks{decoder,
                             [decoder](const BandCode& code) { decoder->enterBands(code); },
                             [decoder](const BandCode& code) {
                                 // Unlike the hook before it, this one also brings the decoder
                                 // window to the front after entering the code.
                                 decoder->enterBands(code);
                                 decoder->raise();
                                 decoder->activateWindow();
                             },
                             [decoder] { decoder->Info(); },
                             [decoder] { decoder->RR(); },
                             [decoder](QObject* watcher, std::function<void(const BandCode&)> entered) {
                                 // The connection belongs to the watcher, so it ends when the
                                 // watcher is destroyed. Each change hands on the decoder's
                                 // current entry.
                                 QObject::connect(decoder, &ui::frmMain::entryChanged, watcher,
                                                  [decoder, entered] { entered(decoder->bandEntry().entered()); });
                             }};
    (*open.value)(hooks, files);
}

}  // namespace tq::start
