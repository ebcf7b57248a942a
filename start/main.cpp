// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/command_line.h"
#include "files/system_error_text.h"
#include "start/window_loader.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// Writes what the command line printed; a full disk or a closed standard output is an error, as
// in every GNU program, not a silent success.
int printResult(const tq::cli::CommandResult& result)
{
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    if (!result.out.empty() && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        std::fprintf(stderr, "tarvo-quarnel: Die Ausgabe lässt sich nicht schreiben: %s\n",
                     tq::files::writeErrorText(errno).c_str());
        return 1;
    }
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    return result.exitCode;
}

}  // namespace

int main(int argc, char* argv[])
{
    // A file growing past the size limit (ulimit -f) is a failed write to report, not a signal
    // that ends the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // A start without arguments, or with one file to open as a parts list ("Open with" in a file
    // manager), loads the window and its toolkit; anything else asks for the command line, which
    // needs neither a display nor the settings.
    const bool window = argc == 1 || (argc == 2 && argv[1][0] != '-' && argv[1][0] != '\0');
    if (!window)
        return printResult(tq::cli::runCommandLine(argc, argv));
    return tq::start::runWindow(argc, argv);
}
