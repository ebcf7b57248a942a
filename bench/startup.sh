#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Start-up of the program against a bare Qt 6 Widgets window, alternately, in one private X
# server: median time from exec to the first mapped window, and median peak resident memory one
# second later, with the ratios program/baseline.
# Usage: bench/startup.sh [RUNS]   (default 15 each; needs a build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb

probe="$build/bench/startup-probe"
# One unmeasured run of each warms the file cache.
"$probe" "$build/ui/tarvo-quarnel" >/dev/null
"$probe" "$build/bench/bare-window" >/dev/null
for _ in $(seq "$runs"); do
    "$probe" "$build/ui/tarvo-quarnel" >>"$work/program"
    "$probe" "$build/bench/bare-window" >>"$work/baseline"
    "$probe" "$build/bench/bare-window" --text >>"$work/text"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
p_ms=$(cut -d' ' -f1 "$work/program" | median)
b_ms=$(cut -d' ' -f1 "$work/baseline" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median)
b_kb=$(cut -d' ' -f2 "$work/baseline" | median)
t_ms=$(cut -d' ' -f1 "$work/text" | median)
t_kb=$(cut -d' ' -f2 "$work/text" | median)
awk -v pm="$p_ms" -v bm="$b_ms" -v pk="$p_kb" -v bk="$b_kb" -v tm="$t_ms" -v tk="$t_kb" -v n="$runs" 'BEGIN {
    printf "start-up, median of %d runs each (exec to first mapped window; peak RSS 1 s later)\n", n
    printf "  tarvo-quarnel           %7.1f ms  %7d KiB\n", pm, pk
    printf "  bare window             %7.1f ms  %7d KiB\n", bm, bk
    printf "  bare window, one label  %7.1f ms  %7d KiB\n", tm, tk
    printf "  ratio to bare window    %7.2f x   %7.2f x   (targets: 1.10 x each)\n", pm / bm, pk / bk
    printf "  ratio to one label      %7.2f x   %7.2f x\n", pm / tm, pk / tk
}'
