// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/value_column_choice.h"

namespace tq::bom {

namespace {

thread_local QString current;

}  // namespace

ValueColumnChoice::ValueColumnChoice(QString column) : outer_(std::exchange(current, std::move(column))) {}

ValueColumnChoice::~ValueColumnChoice() { current = std::move(outer_); }

QString chosenValueColumn() { return current; }

}  // namespace tq::bom
