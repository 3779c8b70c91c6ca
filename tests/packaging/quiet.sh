#!/usr/bin/env bash
# Runs a validator; passes only when it succeeds and prints nothing (no hints or warnings).
# Usage: quiet.sh TOOL [ARGS...]
set -uo pipefail
command -v "$1" >/dev/null || { echo "SKIP: $1 is missing"; exit 77; }
out=$("$@" 2>&1)
rc=$?
echo "$out"
[ $rc -eq 0 ] && [ -z "$out" ]
