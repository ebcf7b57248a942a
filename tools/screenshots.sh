#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Makes the README's screenshots under a private X server:
#   docs/main-window.png   the main window with a resistor entered (yellow, violet, red, gold)
#   docs/info-window.png   the info window
#   docs/list-window.png   the parts list window with the example kit
#   docs/sorting-sheet.png the top of the example kit's sorting sheet
#   docs/list-window-scale2.png      the list window at twice the size (QT_SCALE_FACTOR=2)
#   docs/sorting-sheet-grey.png      a whole sheet page as a black-and-white printer sees it
#   docs/screen-1366x768.png         a laptop's whole screen with both windows
#   docs/screen-1920x1080-scale2.png the same on a full-HD screen at twice the size
# Usage: tools/screenshots.sh [OUT_DIR [BUILD_DIR]]   (default: docs and build; the tests write
# them elsewhere to compare them with those in docs)
# Needs a build (./build.sh test or run makes one) and the xvfb, xdotool and poppler-utils packages.
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../docs}")
build=$(realpath -m "${2:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
mkdir -p "$out"

[ -x "$build/start/tarvo-quarnel" ] && [ -x "$build/tools/x11-grab" ] || {
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j"$(nproc)"
}

work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# A private X server of the given size; the one before it ends.
start_x() {
    [ -z "${xvfb:-}" ] || { kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; }
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
}
start_x 1100x900x24
# Window titles hold umlauts: in a UTF-8 locale the program writes them, and xdotool matches them,
# as UTF-8.
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work"

XDG_CONFIG_HOME="$work" QT_QPA_PLATFORM=xcb "$build/start/tarvo-quarnel" &
app=$!
main=$(xdotool search --sync --onlyvisible --name 'Tarvo Quarnel' | head -n 1)
xdotool windowfocus --sync "$main"
xdotool key --delay 50 4 7 2 g
sleep 0.5
"$build/tools/x11-grab" "$out/main-window.png" "$main"

xdotool key question
info=$(xdotool search --sync --onlyvisible --name '^ Info \.\.\.$' | head -n 1)
sleep 0.5
"$build/tools/x11-grab" "$out/info-window.png" "$info"
xdotool key Escape
sleep 0.2
xdotool key Escape
wait "$app"

# The example kit in the list window, 10 K 1 % chosen, as it first opens (no place remembered).
# Usage: grab_list PICTURE [whole]   (whole: the whole screen rather than the list window)
grab_list() {
    rm -rf "$work/data"
    XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb "$build/start/tarvo-quarnel" \
        docs/example-kit.csv &
    app=$!
    main=$(xdotool search --sync --onlyvisible --name 'Tarvo Quarnel' | head -n 1)
    list=$(xdotool search --sync --onlyvisible --name '^Stückliste' | head -n 1)
    xdotool windowfocus --sync "$list"
    xdotool key --delay 50 Down Down Down Down space
    sleep 0.5
    if [ "${2:-}" = whole ]; then "$build/tools/x11-grab" "$1"; else "$build/tools/x11-grab" "$1" "$list"; fi
    xdotool windowfocus --sync "$main"
    xdotool key Escape
    wait "$app"
}
grab_list "$out/list-window.png"
# Twice the size, on a screen twice as large.
start_x 2200x1800x24
QT_SCALE_FACTOR=2 grab_list "$out/list-window-scale2.png"
# Small screens: the list beside the decoder, every button on the screen.
start_x 1366x768x24
grab_list "$out/screen-1366x768.png" whole
start_x 1920x1080x24
QT_SCALE_FACTOR=2 grab_list "$out/screen-1920x1080-scale2.png" whole

# The top of the example kit's sorting sheet.
"$build/start/tarvo-quarnel" --bom docs/example-kit.csv --sheet "$work/sheet.pdf" >/dev/null
pdftoppm -r 80 -png -f 1 -l 1 -x 0 -y 0 -W 661 -H 520 -singlefile "$work/sheet.pdf" "$out/sorting-sheet"
pdftoppm -r 60 -gray -png -f 1 -l 1 -singlefile "$work/sheet.pdf" "$out/sorting-sheet-grey"
echo "wrote main-window.png, info-window.png, list-window.png, list-window-scale2.png, sorting-sheet.png," \
    "sorting-sheet-grey.png, screen-1366x768.png and screen-1920x1080-scale2.png in $out"
