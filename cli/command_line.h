// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>

#include <string>

namespace tq::cli {

// What a command-line call prints and returns.
struct CommandResult {
    int exitCode = 0;
    std::string out;  // standard output
    std::string err;  // standard error: one line starting "tarvo-quarnel: " on a refusal
};

// Runs --decode, --encode, --bom (alone, with --csv or with --sheet), --help or --version;
// arguments[0] is the program. Exit status 0 on success, 1 when a parts list was read but some of
// its rows were not, 2 on a usage error or refused input, and then nothing on standard output.
// Touches no display and no settings.
CommandResult runCommandLine(const QStringList& arguments);

// The same for main()'s arguments; an argument that is not UTF-8 is refused.
CommandResult runCommandLine(int argc, const char* const* argv);

}  // namespace tq::cli
