// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/reading_stop.h"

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

bool ReadingStop::stopWanted() const { return exceeded_ >= 0 || (stop_ && stop_->load(std::memory_order_relaxed)); }

bool ReadingStop::spend(Made what, qint64 count)
{
    const auto index = static_cast<std::size_t>(what);
    made_[index] += count;
    if (made_[index] > kBudgets[index].most && exceeded_ < 0)
        exceeded_ = static_cast<int>(index);
    return exceeded_ < 0;
}

std::optional<std::string> ReadingStop::overBudget() const
{
    if (exceeded_ < 0)
        return std::nullopt;
    return std::string(kBudgets[static_cast<std::size_t>(exceeded_)].refusal);
}

}  // namespace tq::bom
