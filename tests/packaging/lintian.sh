#!/usr/bin/env bash
# lintian finds no error in the Debian package; in a hardened build it finds the programs
# built with Debian's hardening (fortified functions, bind-now) as well.
# Usage: lintian.sh BUILD_DIR VERSION HARDENED(ON|OFF)
set -uo pipefail
build=$1 version=$2 hardened=$3
for tool in lintian dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (Debian packages lintian, dpkg-dev)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || { echo "$log"; echo "FAIL: cpack"; exit 1; }
deb=$out/abitron_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "$log"; echo "FAIL: no $(basename "$deb")"; exit 1; }

# Informational tags too, since the hardening tags are of that level.
report=$(lintian --info --display-info "$deb" 2>&1 | grep -v 'running with root privileges')
echo "$report"
ok=0
grep -q '^E: ' <<<"$report" && { echo "FAIL: lintian reports errors"; ok=1; }
if [ "$hardened" = ON ]; then
    grep -qE '^.: abitron: hardening-' <<<"$report" && { echo "FAIL: not hardened"; ok=1; }
fi
exit $ok
