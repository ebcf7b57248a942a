// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_loader.h"

#include "module_loader.h"

#include <cstdio>

namespace tq::start {

namespace {

constexpr char kWindowModule[] = "tarvo-quarnel-window.so";
constexpr char kWindowEntry[] = "tq_run_window";
using WindowEntry = int (*)(int argc, char* argv[]);

}  // namespace

int runWindow(int argc, char* argv[])
{
    const auto entry = cli::moduleEntry(kWindowModule, kWindowEntry);
    if (!entry) {
        std::fprintf(stderr, "tarvo-quarnel: Das Fenster lässt sich nicht laden: %s\n", entry.error.c_str());
        return 1;
    }
    return reinterpret_cast<WindowEntry>(*entry.value)(argc, argv);
}

}  // namespace tq::start
