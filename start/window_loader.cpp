// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "start/window_loader.h"

#include "modules/module_loader.h"

#include <cstdio>

namespace tq::start {

int runWindow(int argc, char* argv[])
{
    const auto run = modules::loadEntry(modules::kWindow);
    if (!run) {
        std::fprintf(stderr, "tarvo-quarnel: Das Fenster lässt sich nicht laden: %s\n", run.error.c_str());
        return 1;
    }
    return (*run.value)(argc, argv);
}

}  // namespace tq::start
