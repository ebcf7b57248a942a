#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Every C++ file is laid out as .clang-format says; `clang-format -i FILE` mends one that is not.
# Usage: check_format.sh SOURCE_DIR RULES CLANG_FORMAT (RULES names the source folders)
set -euo pipefail
source_dir=$1
rules=$2
clang_format=$3
folders=()
while read -r folder _; do
    folders+=("$source_dir/${folder%:}")
done <"$rules"
find "${folders[@]}" -name '*.cpp' -o -name '*.h' | sort | xargs -d '\n' "$clang_format" --style=file --dry-run --Werror
echo "format: ok"
