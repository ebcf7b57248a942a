#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# One entry point for newcomers and CI:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

RUN_PACKAGES=(cmake g++ make pkg-config dpkg-dev qt6-base-dev qt6-svg-dev libcsv-dev libuchardet-dev libfontconfig-dev libxcb1-dev
              qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 fonts-comic-neue)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev xvfb xdotool desktop-file-utils libxcb-damage0-dev lintian
               devscripts reuse appstream qt6ct poppler-utils)
BUILD_DIR=build
SANITIZED_BUILD_DIR=build-asan

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Files made by the build carry the time of the last commit, so that the package is the same
# whenever it is built.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && command -v git >/dev/null; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
    [ -n "$SOURCE_DATE_EPOCH" ] && export SOURCE_DATE_EPOCH
fi

# build DIR TARGET [CMAKE-OPTION...]
build() {
    local dir=$1 target=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
    cmake --build "$dir" --target "$target" -j"$(nproc)"
}

# Builds only the program and its window module; says nothing unless something goes wrong.
build_program_quietly() {
    local log
    log=$(mktemp)
    if ! build "$BUILD_DIR" tarvo-quarnel >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

case "${1:-}" in
run)
    install_missing "${RUN_PACKAGES[@]}"
    build_program_quietly
    exec "$BUILD_DIR/start/tarvo-quarnel"
    ;;
test)
    install_missing "${TEST_PACKAGES[@]}"
    build "$BUILD_DIR" all
    ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 900
    # Once more with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails a test.
    build "$SANITIZED_BUILD_DIR" all -DTQ_SANITIZE=ON
    ctest --test-dir "$SANITIZED_BUILD_DIR" --output-on-failure --timeout 900
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
