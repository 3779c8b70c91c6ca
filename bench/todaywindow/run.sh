#!/usr/bin/env bash
# The today window at `today convert` of synth --scale 10 and 100, with abitron-cli today
# passing on the same folder beside the opening. Usage: bench/todaywindow/run.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-bench}
cli=$build/src/cli/abitron-cli
bench=$build/bench/todaywindow/bench_today_window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for scale in 10 100; do
  "$cli" synth --scale "$scale" --out "$work/s$scale" >/dev/null
  "$cli" today convert --applicants "$work/s$scale/applicants.csv" \
    --applications "$work/s$scale/applications.csv" --out "$work/d$scale" >/dev/null
  echo "scale $scale:"
  "$bench" "$work/d$scale" 5
  start=$(date +%s%N)
  "$cli" today passing --data "$work/d$scale" >/dev/null
  echo "abitron-cli today passing $(( ($(date +%s%N) - start) / 1000000 )) ms"
done
