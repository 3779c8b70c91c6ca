#!/usr/bin/env bash
# scripts/run.sh starts the window program this build makes, and the README names that path.
# Usage: run_script.sh BUILD_DIR ABITRON RUN_SH README
set -uo pipefail
build=$1 gui=$2 run=$3 readme=$4
rel=build/$(realpath --relative-to="$build" "$gui")
ok=0
started=$(sed -n 's/^exec \([^ ]*\).*/\1/p' "$run")
[ "$started" = "$rel" ] || { echo "FAIL: $run starts '$started', the program is $rel"; ok=1; }
grep -qF "(\`$rel\`)" "$readme" || { echo "FAIL: the README does not name $rel"; ok=1; }
# Every path the script prints names the same program.
while read -r p; do
    [ "$p" = "$rel" ] || { echo "FAIL: $run mentions $p"; ok=1; }
done < <(grep -o 'build/src/[A-Za-z0-9_/-]*' "$run" | sort -u)
exit $ok
