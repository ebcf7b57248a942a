#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Prints a kit as kit makers hand it out: 60 resistors in 24 values, KiCad's CSV.
set -euo pipefail
echo '"Reference","Value","Datasheet","Footprint","Qty","DNP"'
n=1 i=0
for value in 10 22 47 100 150 220 330 470 680 1k 1k5 2k2 3k3 4k7 6k8 10k 15k 22k 33k 47k 68k 100k 220k 1M; do
    refs="R$n,R$((n + 1))"
    n=$((n + 2))
    if [ $((i++ % 2)) -eq 0 ]; then refs="$refs,R$n"; n=$((n + 1)); fi
    echo "\"$refs\",\"$value\",\"~\",\"Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal\",\"\",\"\""
done
