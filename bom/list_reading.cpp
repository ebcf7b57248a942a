// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/list_reading.h"

#include "bom/reading_limits.h"
#include "bom/text_file.h"

namespace tq::bom {

const Outcome<QByteArray>& ListFile::text() const
{
    if (!text_) {
        text_ = listText(bytes_);
        // Every row of a list names a part; a file far longer than the parts a board holds is
        // refused before its rows take memory and time.
        if (*text_ && text_->value->count('\n') > 2 * kLargestList)
            text_ = Outcome<QByteArray>::failure(
                "Die Liste hat mehr als 200.000 Zeilen; so viele Bauteile trägt keine Platine");
    }
    return *text_;
}

}  // namespace tq::bom
