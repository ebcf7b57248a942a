#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Holds the sources to the include rules: every include of ours names its folder
# ("bom/parts_list.h"), reaches only folders its own folder builds on (RULES, written by the
# build from what the targets link), and a header that says "Not for use outside X/" is included
# from X/ alone. Files made by moc are named bare, as moc names them.
# Usage: check_includes.sh SOURCE_DIR RULES
set -euo pipefail
source_dir=$1
rules=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

declare -A allowed
while read -r folder reachable; do
    allowed[${folder%:}]=" $reachable "
done <"$rules"

declare -A private_to
while IFS=: read -r header _ owner; do
    private_to[${header#"$source_dir"/}]=$owner
done < <(grep -rHo --include='*.h' -E 'Not for use outside [a-z_]+/' \
             $(printf "$source_dir/%s " "${!allowed[@]}") | sed -E 's/:[^:]*outside ([a-z_]+)\/$/::\1/')

for folder in "${!allowed[@]}"; do
    while IFS=: read -r file line include; do
        file=${file#"$source_dir"/}
        [[ $include =~ \"([^\"]*)\" ]] && name=${BASH_REMATCH[1]}
        case $name in
        *.moc | moc_*) continue ;;
        */*) ;;
        *) fail "$file:$line: \"$name\" does not name its folder"; continue ;;
        esac
        target_folder=${name%%/*}
        if [[ ${allowed[$folder]} != *" $target_folder "* ]]; then
            fail "$file:$line: $folder/ does not build on $target_folder/ (\"$name\")"
        fi
        owner=${private_to[$name]:-}
        if [ -n "$owner" ] && [ "$owner" != "$folder" ]; then
            fail "$file:$line: \"$name\" is not for use outside $owner/"
        fi
    done < <(grep -rHn --include='*.cpp' --include='*.h' --include='*.h.in' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' \
                 "$source_dir/$folder" || true)
done
[ "$failures" -eq 0 ] || exit 1
echo "includes: ok"
