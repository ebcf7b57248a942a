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
