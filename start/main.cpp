// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "command_line.h"
#include "window_loader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes what the command line printed; a full disk or a closed standard output is an error, as
// in every GNU program, not a silent success.
int printResult(const tq::cli::CommandResult& result)
{
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    if (!result.out.empty() && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        std::fprintf(stderr, "tarvo-quarnel: Die Ausgabe lässt sich nicht schreiben: %s\n", std::strerror(errno));
        return 1;
    }
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    return result.exitCode;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Any argument asks for the command line, which needs neither a display nor the settings;
    // only a start without arguments loads the window and its toolkit.
    if (argc > 1)
        return printResult(tq::cli::runCommandLine(argc, argv));
    return tq::start::runWindow(argc, argv);
}
