#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Parts lists as whole processes, alternately in one run: --bom of a 60-resistor kit against
# --decode of one resistor, and --sheet of the same kit against a Qt program that writes a
# one-page PDF with one line of text.
# Usage: bench/bom.sh [RUNS]   (default 100; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=${1:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

# A kit as kit makers hand it out: 60 resistors in 24 values, KiCad's CSV.
{
    echo '"Reference","Value","Datasheet","Footprint","Qty","DNP"'
    n=1 i=0
    for value in 10 22 47 100 150 220 330 470 680 1k 1k5 2k2 3k3 4k7 6k8 10k 15k 22k 33k 47k 68k 100k 220k 1M; do
        refs="R$n,R$((n + 1))"
        n=$((n + 2))
        if [ $((i++ % 2)) -eq 0 ]; then refs="$refs,R$n"; n=$((n + 1)); fi
        echo "\"$refs\",\"$value\",\"~\",\"Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal\",\"\",\"\""
    done
} >"$work/kit.csv"

echo "--bom of the kit ($("$build/start/tarvo-quarnel" --bom "$work/kit.csv" | tail -n 1)) against --decode of one:"
"$build/bench/command-timer" "$runs" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv" \
    -- "$build/start/tarvo-quarnel" --decode gelb violett rot gold
echo "--sheet of the same kit against a one-page PDF with one line of text:"
"$build/bench/command-timer" "$((runs / 2))" \
    -- "$build/start/tarvo-quarnel" --bom "$work/kit.csv" --sheet "$work/sheet.pdf" \
    -- "$build/bench/one-page-pdf" "$work/baseline.pdf"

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
