#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# One entry point for newcomers and CI:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh test NAME [FUNCTION...]
#                     build and run one test (or some functions of a Qt Test suite)
set -euo pipefail
cd "$(dirname "$0")"

RUN_PACKAGES=(cmake ninja-build g++ make pkg-config dpkg-dev qt6-base-dev qt6-svg-dev libcsv-dev libuchardet-dev libfontconfig-dev libxcb1-dev
              libquazip1-qt6-dev libfreexl-dev libseccomp-dev libxml2-dev
              qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 fonts-comic-neue)
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libbenchmark-dev xvfb xdotool desktop-file-utils libxcb-damage0-dev lintian
               devscripts reuse appstream qt6ct poppler-utils clang-format clang libclang-rt-dev)
# Where the ci and asan presets build.
BUILD_DIR=build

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

# build PRESET TARGET: configures and builds one of the trees named in CMakePresets.json.
build() {
    local preset=$1 target=$2
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --target "$target" -j"$(nproc)"
}

# test_one NAME [FUNCTION...]: builds what the test NAME runs and runs it alone, or only the
# named functions of a Qt Test suite.
test_one() {
    local name=$1
    shift
    cmake --preset ci >/dev/null
    # The test's own program when it has one (a suite), else everything (the package checks).
    local target
    target=$(awk -v name="$name" '$1 == name { print $2 }' "$BUILD_DIR/test_targets.txt")
    cmake --build --preset ci --target "${target:-all}" -j"$(nproc)"
    if [ $# -eq 0 ]; then
        ctest --preset ci -R "^$name\$" --no-tests=error
    else
        cmake -DBUILD_DIR="$BUILD_DIR" -DTEST="$name" -P cmake/RunOneTest.cmake -- "$@"
    fi
}

# The parts-list reader under libFuzzer for a few seconds, seeded with the test fixtures; new
# inputs and anything found stay in the fuzz build folder.
FUZZ_SECONDS=20
fuzz_briefly() {
    build fuzz fuzz_parts_list
    local dir=build-fuzz log=build-fuzz/fuzz.log
    mkdir -p "$dir/corpus"
    if ! "$dir/fuzz/fuzz_parts_list" -max_total_time="$FUZZ_SECONDS" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$dir/" "$dir/corpus" tests/fixtures/bom >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "The fuzz run found a fault; the input lies in $dir/." >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$log" || true
}

# Builds only the program and its window module; says nothing unless something goes wrong.
build_program_quietly() {
    local log
    log=$(mktemp)
    if ! build ci tarvo-quarnel >"$log" 2>&1; then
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
    if [ $# -gt 1 ]; then
        shift
        test_one "$@"
        exit
    fi
    build ci all
    ctest --preset ci
    # Once more with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails a test.
    build asan all
    ctest --preset asan
    # Everything once more by clang: its warnings are errors too.
    build clang all
    fuzz_briefly
    ;;
*)
    echo "usage: $0 run | test [NAME [FUNCTION...]]" >&2
    exit 2
    ;;
esac
