#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# The drawers as whole processes, alternately in one run: --combine against the whole E96 stock (481
# values, three parts) against --decode of one resistor, and the 60-resistor kit list against the
# E96 stock against --bom of the kit alone; then how much of E24 the common 30-value kit makes.
# Usage: bench/stock.sh [RUNS]   (default 100; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=${1:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

bench/kit.sh >"$work/kit.csv"

echo "--combine 4k97 from the E96 stock, three parts, against --decode of one:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --combine 4k97 --stock e96 --parts 3 \
    -- "$build/start/tarvo-quarnel" --decode gelb violett rot gold
echo "--bom of the kit with --stock e96 ($("$build/start/tarvo-quarnel" --bom "$work/kit.csv" --stock e96 | tail -n 1)) against --bom alone:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv" --stock e96 \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv"
"$build/bench/kit-coverage" kit-30
