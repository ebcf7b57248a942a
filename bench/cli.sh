#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# The command line as a whole process against a minimal Qt Core program that prints one line,
# alternately in one run. Usage: bench/cli.sh [RUNS]   (default 200; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
"$build/bench/command-timer" "${1:-200}" \
    -- "$build/start/tarvo-quarnel" --decode gelb violett rot gold \
    -- "$build/bench/print-line"
