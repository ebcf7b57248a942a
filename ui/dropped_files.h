// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

class QMimeData;

namespace tq::ui {

// The local files a drag brings, in the order the file manager gives them; none for text, web
// addresses and the like. Both windows open the first as a parts list and say which others were
// not opened.
QStringList droppedFiles(const QMimeData* data);

}  // namespace tq::ui
