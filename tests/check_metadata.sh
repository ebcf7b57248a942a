#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
# Checks what desktops and software centres read: the desktop entry and the AppStream metadata,
# failing on any error or warning (infos and pedantic notes may stay).
# Usage: check_metadata.sh SOURCE_DIR
set -euo pipefail
resources=$1/resources
app_id=org.example.TarvoQuarnel

desktop-file-validate "$resources/$app_id.desktop"
# "Open with" in a file manager hands a parts list over as the one argument.
grep -qx 'Exec=tarvo-quarnel %f' "$resources/$app_id.desktop" || { echo "FAIL: Exec takes no file"; exit 1; }
grep -q '^MimeType=.*text/csv;' "$resources/$app_id.desktop" || { echo "FAIL: no MIME type for parts lists"; exit 1; }

report=$(appstreamcli validate --no-net "$resources/$app_id.metainfo.xml" 2>&1) || { echo "$report"; exit 1; }
echo "$report"
if grep -qE '^[EW]:' <<<"$report"; then
    echo "FAIL: AppStream metadata has errors or warnings"
    exit 1
fi
# Addresses on the reserved example domains can never serve a page or a picture.
if grep -nE 'https?://([a-z0-9-]+\.)*example\.(org|com|net)' "$resources/$app_id.metainfo.xml"; then
    echo "FAIL: the metadata points at an address that cannot exist"
    exit 1
fi
# The metadata launches the desktop entry that is installed beside it.
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$resources/$app_id.metainfo.xml"
echo "metadata: ok"
