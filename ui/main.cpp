// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "command_line.h"
#include "window_loader.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // Any argument asks for the command line, which needs neither a display nor the settings;
    // only a start without arguments loads the window and its toolkit.
    if (argc > 1) {
        const tq::cli::CommandResult result = tq::cli::runCommandLine(argc, argv);
        std::fwrite(result.out.data(), 1, result.out.size(), stdout);
        std::fwrite(result.err.data(), 1, result.err.size(), stderr);
        return result.exitCode;
    }
    return tq::ui::runWindow(argc, argv);
}
