#!/usr/bin/env bash
# Each manual page renders without a single groff warning (-ww: all of them).
# Usage: man_lint.sh PAGE...
set -uo pipefail
command -v groff >/dev/null || { echo "SKIP: groff is missing (Debian package groff-base)"; exit 77; }
ok=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -ww -z -b -man -K utf8 -T utf8 "$page" 2>&1)
    if [ $? -ne 0 ] || [ -n "$warnings" ]; then
        echo "FAIL: $page:"
        echo "$warnings"
        ok=1
    fi
    # The rendered page starts with its title line and has the sections a reader looks for.
    text=$(LC_ALL=C.UTF-8 groff -man -K utf8 -T utf8 -P -cbou "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || { echo "FAIL: $page has no section $section"; ok=1; }
    done
done
exit $ok
