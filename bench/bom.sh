#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Parts lists as whole processes, alternately in one run: --bom of a 60-resistor kit against
# --decode of one resistor, --sheet of the same kit against a Qt program that writes a one-page
# PDF with one line of text, and the kit as a schematic and a workbook against its CSV.
# Usage: bench/bom.sh [RUNS]   (default 100; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=${1:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

bench/kit.sh >"$work/kit.csv"

echo "--bom of the kit ($("$build/start/tarvo-quarnel" --bom "$work/kit.csv" | tail -n 1)) against --decode of one:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv" \
    -- "$build/start/tarvo-quarnel" --decode gelb violett rot gold
echo "--sheet of the same kit against a one-page PDF with one line of text:"
"$build/bench/command-timer" "$((runs / 2))" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv" --sheet "$work/sheet.pdf" \
    -- "$build/bench/one-page-pdf" "$work/baseline.pdf"

# The same kit as a KiCad schematic and as an Excel workbook, against the CSV.
"$build/bench/kit-files" "$work"
echo "the kit as a schematic ($("$build/start/tarvo-quarnel" --bom "$work/kit.kicad_sch" | tail -n 1)) against the CSV:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.kicad_sch" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv"
echo "the kit as a workbook ($("$build/start/tarvo-quarnel" --bom "$work/kit.xlsx" | tail -n 1)) against the CSV:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.xlsx" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv"

# Lists built to cost the program: 100,000 rows of one value (read and grouped), and a million rows
# under the 10 MB limit (refused unread for its length), against the kit.
awk 'BEGIN { print "Reference,Value"; for (i = 1; i <= 100000; i++) print "R" i ",1k" }' >"$work/100k.csv"
awk 'BEGIN { print "Reference,Value"; for (i = 1; i <= 1000000; i++) print "R" i ",1" }' >"$work/1m.csv"
echo "100,000 rows of one value against the kit:"
"$build/bench/command-timer" 5 \
    -- "$build/start/tarvo-quarnel" --bom "$work/100k.csv" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv"
echo "1,000,000 rows ($(du -k "$work/1m.csv" | cut -f1) KB, refused: more lines than a board has parts) against the kit:"
# (through /bin/sh, as the refusal exits with status 2)
"$build/bench/command-timer" 5 \
    -- /bin/sh -c '"$0" --bom "$1" >/dev/null 2>&1; exit 0' "$build/start/tarvo-quarnel" "$work/1m.csv" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv"
