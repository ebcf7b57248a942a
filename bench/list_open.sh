#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Opening a parts list from the file manager (`tarvo-quarnel kit.csv`, the program not running)
# until the list window's first complete frame, against the decoder's own first complete frame
# (`tarvo-quarnel`), alternately, in one private X server: medians from exec and the ratio; and,
# for where the time goes, the decoder window of the start with the list.
# Usage: bench/list_open.sh [RUNS]   (default 21 each; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
build=build
source bench/private_x.sh
bench/kit.sh >"$work/kit.csv"

probe="$build/bench/startup-probe"
# One unmeasured run of each warms the file cache (and leaves the list window's place remembered,
# as it is after the first day).
"$probe" "$build/start/tarvo-quarnel" >/dev/null
"$probe" --title "Stückliste" "$build/start/tarvo-quarnel" "$work/kit.csv" >/dev/null
for _ in $(seq "$runs"); do
    "$probe" "$build/start/tarvo-quarnel" >>"$work/decoder"
    "$probe" --title "Stückliste" "$build/start/tarvo-quarnel" "$work/kit.csv" >>"$work/list"
    "$probe" --title " Tarvo Quarnel" "$build/start/tarvo-quarnel" "$work/kit.csv" >>"$work/both"
done

column() { cut -d' ' -f"$2" "$work/$1" | median; }
awk -v n="$runs" -v dm="$(column decoder 1)" -v df="$(column decoder 2)" \
    -v lm="$(column list 1)" -v lf="$(column list 2)" -v bm="$(column both 1)" -v bf="$(column both 2)" 'BEGIN {
    printf "median of %d runs each, alternating, from exec\n", n
    printf "                                  mapped   complete frame\n"
    printf "  decoder alone                 %7.1f ms   %7.1f ms\n", dm, df
    printf "  list window of a 60-part kit  %7.1f ms   %7.1f ms\n", lm, lf
    printf "  (its decoder window           %7.1f ms   %7.1f ms)\n", bm, bf
    printf "  ratio                         %7.2f x    %7.2f x   (target: complete frame 1.3 x)\n", lm / dm, lf / df
}'
