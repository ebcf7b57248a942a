// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tq::bom {

// The value column the user chose for a list, by its header's name: while one lives on the reading
// thread, a table with a column of that name reads its values from that column alone, whatever
// the reader would have taken. An empty name leaves the choice to the reader.
class ValueColumnChoice {
public:
    explicit ValueColumnChoice(QString column);
    ~ValueColumnChoice();
    ValueColumnChoice(const ValueColumnChoice&) = delete;
    ValueColumnChoice& operator=(const ValueColumnChoice&) = delete;

private:
    QString outer_;
};

// The column chosen on this thread; empty for none.
QString chosenValueColumn();

}  // namespace tq::bom
