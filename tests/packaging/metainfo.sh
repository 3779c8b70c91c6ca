#!/usr/bin/env bash
# The AppStream metadata passes the validator, pedantic checks included, both offline
# (--no-net) and with the checks that fetch what the metadata links to: there is nothing
# to fetch, so these pass on a machine without network too. It launches the desktop entry
# that is installed beside it.
# Usage: metainfo.sh METAINFO DESKTOP_ENTRY
set -uo pipefail
command -v appstreamcli >/dev/null || { echo "SKIP: appstreamcli is missing (Debian package appstream)"; exit 77; }
metainfo=$1 desktop=$2
ok=0
for net in --no-net ""; do
    out=$(appstreamcli validate $net --pedantic "$metainfo" 2>&1)
    rc=$?
    echo "validate ${net:-(with network checks)}: $out"
    [ $rc -eq 0 ] || { echo "FAIL: validate $net exits $rc"; ok=1; }
    grep -qE '^[EWIP]: ' <<<"$out" && { echo "FAIL: the validator ($net) has remarks"; ok=1; }
done
launch=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$launch" = "$(basename "$desktop")" ] || { echo "FAIL: launchable '$launch' is not $(basename "$desktop")"; ok=1; }
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$id.metainfo.xml" = "$(basename "$metainfo")" ] || { echo "FAIL: id '$id' does not name the file"; ok=1; }
exit $ok
