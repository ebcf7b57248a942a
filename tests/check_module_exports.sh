#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Each module exports its entries and nothing else: the libraries linked into it stay hidden, so
# that two modules never meet in each other's code and loading stays quick.
# Usage: check_module_exports.sh MODULE_DIR
set -euo pipefail
module_dir=$1
declare -A entries=(
    [tarvo-quarnel-window.so]="tq_run_window"
    [tarvo-quarnel-list.so]="tq_open_parts_list"
    [tarvo-quarnel-sheet.so]="tq_print_sheet tq_write_sheet"
)
failures=0
for module in "${!entries[@]}"; do
    exported=$(nm -D --defined-only --format=posix "$module_dir/$module" | awk '{print $1}' | sort | tr '\n' ' ')
    if [ "${exported% }" != "${entries[$module]}" ]; then
        echo "FAIL: $module exports $(wc -w <<<"$exported") symbols, not just ${entries[$module]}:"
        head -c 2000 <<<"$exported"
        echo
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "module exports: ok"
