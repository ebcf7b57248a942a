#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Start-up of the program against a Qt 6 Widgets window showing one label (and a bare one),
# alternately, in one private X server: median time from exec to the first mapped window and to
# the first complete frame (every label drawn), median peak resident memory one second later,
# and the ratios program/baseline.
# Usage: bench/startup.sh [RUNS]   (default 21 each; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
build=build

source bench/private_x.sh

probe="$build/bench/startup-probe"
# One unmeasured run of each warms the file cache.
"$probe" "$build/start/tarvo-quarnel" >/dev/null
"$probe" "$build/bench/bare-window" --text >/dev/null
for _ in $(seq "$runs"); do
    "$probe" "$build/start/tarvo-quarnel" >>"$work/program"
    "$probe" "$build/bench/bare-window" --text >>"$work/label"
    "$probe" "$build/bench/bare-window" >>"$work/bare"
done

column() { cut -d' ' -f"$2" "$work/$1" | median; }
awk -v n="$runs" \
    -v pm="$(column program 1)" -v pf="$(column program 2)" -v pk="$(column program 3)" \
    -v lm="$(column label 1)" -v lf="$(column label 2)" -v lk="$(column label 3)" \
    -v bm="$(column bare 1)" -v bf="$(column bare 2)" -v bk="$(column bare 3)" 'BEGIN {
    printf "start-up, median of %d runs each, alternating (from exec; peak RSS 1 s after mapping)\n", n
    printf "                          mapped   complete frame     memory\n"
    printf "  tarvo-quarnel         %7.1f ms   %7.1f ms    %7d KiB\n", pm, pf, pk
    printf "  window with one label %7.1f ms   %7.1f ms    %7d KiB\n", lm, lf, lk
    printf "  bare window           %7.1f ms   %7.1f ms    %7d KiB\n", bm, bf, bk
    printf "  ratio to one label    %7.2f x    %7.2f x     %7.2f x   (target: complete frame and memory 1.05 x)\n", pm / lm, pf / lf, pk / lk
    printf "  ratio to bare window  %7.2f x    %7.2f x     %7.2f x\n", pm / bm, pf / bf, pk / bk
}'
