// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The list module's entry: the decoder window loads it the first time a parts list is wanted.
#include "list_window/list_controller.h"
#include "list_window/qt_texts.h"
#include "modules/module_entries.h"

#include <QWidget>

extern "C" Q_DECL_EXPORT void tq_open_parts_list(const tq::DecoderHooks& hooks, const QStringList& files)
{
    tq::list::useGermanQtTexts();
    static tq::list::TickStore ticks;
    // Lives as long as the decoder window, which owns it.
    static auto* controller = [&hooks] {
        auto* created = new tq::list::ListController(hooks, ticks);
        created->setParent(hooks.decoder);
        return created;
    }();
    if (files.isEmpty())
        controller->chooseList();
    else
        controller->openFirst(files);
}
