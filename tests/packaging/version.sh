#!/usr/bin/env bash
# "--version" of both programs: the name and the project's version, exit 0, nothing else;
# "--help" of the window program: its usage.
# The window program answers without a display: with no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM, creating its window would abort.
# Usage: version.sh ABITRON ABITRON_CLI VERSION
set -uo pipefail
gui=$1 cli=$2 version=$3
ok=0
check() { # EXPECTED COMMAND...
    local expected=$1 out err rc
    shift
    err=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>"$err")
    rc=$?
    if [ $rc -ne 0 ] || [ "$out" != "$expected" ] || [ -s "$err" ]; then
        echo "FAIL: $*: exit $rc, out '$out', expected '$expected'"
        cat "$err"
        ok=1
    fi
    rm -f "$err"
}
check "abitron $version" "$gui" --version
check "abitron $version" "$gui" -platform xcb --version
check "abitron-cli $version" "$cli" --version
check "abitron-cli $version" "$cli" stats konk --version
check "abitron-cli $version" "$cli" synth --version
# --help wins over --version, as it does over everything else.
out=$("$cli" --version --help | head -n 1)
[[ $out == Usage:* ]] || { echo "FAIL: --version --help printed '$out'"; ok=1; }
# The window program's usage, without a display and with one (where it must not open the
# window either: the timeout would end a window left open).
usage() { # COMMAND...
    local out rc
    out=$(timeout 20 "$@" 2>&1)
    rc=$?
    if [ $rc -ne 0 ] || [[ $out != "Usage: abitron "* ]] || [[ $out != *--version* ]]; then
        echo "FAIL: $*: exit $rc, printed '$out'"
        ok=1
    fi
}
usage env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$gui" --help
usage env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$gui" -h
usage env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$gui" --version --help
usage env QT_QPA_PLATFORM=offscreen "$gui" --help
exit $ok
