#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# The windows must look exactly as designed: the README's pictures of them, taken again from this
# build, must have the same pixels (the PNG bytes may differ with the encoder's version). A change
# that moves a pixel (a font, its kerning, a colour) fails here; if it is meant, run
# tools/screenshots.sh and commit the new pictures.
# Usage: check_screenshots.sh SOURCE_DIR BUILD_DIR COMPARE_PICTURES
set -euo pipefail
source_dir=$1
build_dir=$2
compare_pictures=$3
taken=$(mktemp -d)
trap 'rm -rf "$taken"' EXIT

"$source_dir/tools/screenshots.sh" "$taken" "$build_dir" >/dev/null
status=0
# The sorting sheet carries the day it is made, so only the windows are compared.
for picture in main-window.png info-window.png list-window.png; do
    if ! difference=$("$compare_pictures" "$source_dir/docs/$picture" "$taken/$picture"); then
        echo "FAIL: $picture differs from docs/$picture: $difference"
        status=1
    fi
done
[ $status -eq 0 ] && echo "screenshots: as designed"
exit $status
