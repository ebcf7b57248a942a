// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/reading_stop.h"

#include <array>

namespace tq::bom {

namespace {

struct Budget {
    Made what;
    qint64 most;
    const char* refusal;
};

// A large board's list has a few thousand rows of a dozen cells.
constexpr std::array<Budget, 6> kBudgets{{
    {Made::Cells, 2000000, "Die Datei beschreibt mehr als 2.000.000 Tabellenzellen; so viele hat keine Stückliste"},
    {Made::Characters, 32 * 1000 * 1000,
     "Die Datei beschreibt mehr als 32 Millionen Zeichen Tabellentext; so viel hat keine Stückliste"},
    {Made::Rows, 200000, "Die Datei beschreibt mehr als 200.000 Zeilen; so viele Bauteile trägt keine Platine"},
    {Made::UnpackedBytes, 32 * 1024 * 1024, "Die Datei entpackt zu mehr als 32 MB; so groß ist keine Stückliste"},
    {Made::SheetUses, 5000,
     "Der Schaltplan verwendet seine Blätter mehr als 5.000-mal; so viele Blätter hat keine Platine"},
    // A schematic's tree takes some twenty times its text; its sheets together are read as far as
    // a single file is, and a little more.
    {Made::SchematicBytes, 16 * 1024 * 1024,
     "Der Schaltplan und seine Blätter sind zusammen größer als 16 MB; so viel liest das Programm nicht"},
}};

}  // namespace

struct ReadingStop::State {
    const std::atomic<bool>* stop = nullptr;
    std::array<qint64, kBudgets.size()> made{};
    const Budget* exceeded = nullptr;
};

namespace {

thread_local ReadingStop::State* current = nullptr;

}  // namespace

ReadingStop::ReadingStop(const std::atomic<bool>* stop) : outer_(current), own_(std::make_unique<State>())
{
    own_->stop = stop;
    current = own_.get();
}

ReadingStop::~ReadingStop() { current = outer_; }

bool stopWanted()
{
    return current && (current->exceeded || (current->stop && current->stop->load(std::memory_order_relaxed)));
}

bool spend(Made what, qint64 count)
{
    if (!current)
        return true;
    const auto index = static_cast<std::size_t>(what);
    qint64& made = current->made[index];
    made += count;
    if (made > kBudgets[index].most && !current->exceeded)
        current->exceeded = &kBudgets[index];
    return !current->exceeded;
}

std::optional<std::string> overBudget()
{
    if (!current || !current->exceeded)
        return std::nullopt;
    return std::string(current->exceeded->refusal);
}

}  // namespace tq::bom
