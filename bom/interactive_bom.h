// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// The interactive HTML parts lists KiCad users publish beside their boards (InteractiveHtmlBom):
// the board's data is embedded as JSON, in newer versions LZ-String-packed base64.

#include "bom/raw_part.h"
#include "core/outcome.h"

#include <QByteArray>

#include <vector>

namespace tq::bom {

class ReadingStop;

bool isInteractiveBom(const QByteArray& text);

// Every footprint of the parts list: reference, value and footprint from the fields the page
// shows; the ones the page lists as skipped (DNP) marked not fitted.
Outcome<std::vector<RawPart>> readInteractiveBom(const QByteArray& text, ReadingStop* stop = nullptr);

}  // namespace tq::bom
