#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Checks the .deb that cpack makes: lintian finds no error and no warning, it declares what the
# program needs at run time, and it carries the program, its modules and .xls helper, the manual, the menu
# entry, the metadata, the icons and the copyright.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
app_id=org.example.TarvoQuarnel

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# lintian leaves files in the temporary folder; they go with ours.
export TMPDIR=$out
cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/tarvo-quarnel_*.deb)

fail() { echo "FAIL: $*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6svg6 libcsv3 libuchardet0 libfreexl1 qt6-qpa-plugins fonts-liberation2 fonts-comic-neue; do
    [[ $depends == *"$need"* ]] || fail "Depends lacks $need: $depends"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/tarvo-quarnel ./usr/lib/x86_64-linux-gnu/tarvo-quarnel/tarvo-quarnel-window.so \
            ./usr/lib/x86_64-linux-gnu/tarvo-quarnel/tarvo-quarnel-sheet.so \
            ./usr/lib/x86_64-linux-gnu/tarvo-quarnel/tarvo-quarnel-list.so \
            ./usr/lib/x86_64-linux-gnu/tarvo-quarnel/tarvo-quarnel-xls \
            ./usr/share/man/man1/tarvo-quarnel.1.gz ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/doc/tarvo-quarnel/copyright \
            ./usr/share/doc/tarvo-quarnel/changelog.gz \
            ./usr/share/icons/hicolor/32x32/apps/$app_id.png ./usr/share/icons/hicolor/64x64/apps/$app_id.png; do
    grep -qF " $path" <<<"$contents" || fail "package lacks $path"
done
# The manual documents every command-line option.
for option in --decode --encode --bands --tk --bom --csv --sheet --help --version; do
    grep -qF -- "${option//-/\\-}" "$source_dir/docs/tarvo-quarnel.1" || fail "man page lacks $option"
done
grep -q '^Icon=org.example.TarvoQuarnel$' "$source_dir/resources/$app_id.desktop" || fail "Icon= is not the icon's name"
# Every installed ELF file: hardened as Debian asks, no run path, and nothing of the folder it was
# built in (so the package is the same from any checkout).
# A file built with _FORTIFY_SOURCE in which the compiler could prove every memcpy, memmove and
# memset in bounds calls only the plain functions; hardening-check then finds "only unprotected
# functions". That alone is accepted; every other finding fails. The flags are the same for all
# files, so a build without them still fails on the program and the window module.
hardened() {
    local report
    report=$(hardening-check --verbose "$1") && return 0
    echo "$report"
    grep -v -e '^ Fortify Source functions:' -e '(ignored)$' <<<"$report" | grep -q ': no' && return 1
    grep -q '^ Fortify Source functions: no, only unprotected functions found!$' <<<"$report" || return 1
    ! grep -E '^\s+unprotected: ' <<<"$report" | grep -qvE 'unprotected: (memcpy|memmove|memset)$'
}
root=$out/root
dpkg-deb -x "$deb" "$root"
while IFS= read -r -d '' file; do
    [[ $(head -c 4 "$file" | tr -d '\0') == $'\x7fELF' ]] || continue
    hardened "$file" || fail "$file is not hardened"
    if readelf -d "$file" | grep -qE '\((RPATH|RUNPATH)\)'; then fail "$file has a run path"; fi
    if grep -qaF "$source_dir" "$file"; then fail "$file names the checkout $source_dir"; fi
done < <(find "$root" -type f -print0)
# The sorting sheet is written without a display: its module needs neither the widgets nor X.
sheet_needs=$(readelf -d "$root/usr/lib/x86_64-linux-gnu/tarvo-quarnel/tarvo-quarnel-sheet.so" | grep NEEDED)
if grep -qiE 'Qt6Widgets|xcb' <<<"$sheet_needs"; then fail "the sheet module needs a display library: $sheet_needs"; fi
# Errors and warnings fail (among them unstripped binaries), and so do the hardening tags that
# lintian only calls informational.
report=$(lintian --fail-on error,warning --display-info "$deb") || { echo "$report"; exit 1; }
echo "$report"
if grep -q 'hardening-' <<<"$report"; then fail "lintian finds hardening tags"; fi
echo "package: ok"
