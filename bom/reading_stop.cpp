// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/reading_stop.h"

namespace tq::bom {

namespace {

thread_local const std::atomic<bool>* current = nullptr;

}  // namespace

ReadingStop::ReadingStop(const std::atomic<bool>* stop) : outer_(current) { current = stop; }

ReadingStop::~ReadingStop() { current = outer_; }

bool stopWanted() { return current && current->load(std::memory_order_relaxed); }

}  // namespace tq::bom
