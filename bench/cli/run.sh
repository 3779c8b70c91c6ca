#!/usr/bin/env bash
# Benchmark of abitron-cli on synthetic datasets of growing scale (on demand, never a test).
# Usage: bench/cli/run.sh [BUILD_DIR] [SCALES...]    defaults: build-bench, 1 10 100 500
# Configures BUILD_DIR with -DABITRON_BENCH=ON, builds, then per scale: synth into a temporary
# directory, the phase timings of bench_cli for each mode, and the whole "lists prikaz-kop"
# command under /usr/bin/time -v (wall time and peak memory).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
shift || true
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(1 10 100 500)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABITRON_BENCH=ON >/dev/null
cmake --build "$build" --target abitron-cli bench_cli >/dev/null
cli="$build/src/cli/abitron-cli"
bench="$build/bench/cli/bench_cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-6s %-10s %-12s %-11s %8s %10s %9s | %-26s\n' scale applicants applications mode \
  load_s placement_s output_s "lists prikaz-kop: wall, peak"
for n in "${scales[@]}"; do
  dir="$work/s$n"
  "$cli" synth --scale "$n" --out "$dir"
  whole=$( { /usr/bin/time -f '%e s, %M KB' "$cli" lists prikaz-kop \
      --applicants "$dir/applicants.csv" --applications "$dir/applications.csv" \
      >/dev/null; } 2>&1 )
  for mode in prikaz-or prikaz-kop konk; do
    IFS=, read -r na nb m load place out < <("$bench" "$dir" "$mode")
    printf '%-6s %-10s %-12s %-11s %8s %10s %9s | %s\n' "$n" "$na" "$nb" "$m" "$load" \
      "$place" "$out" "$whole"
  done
  rm -rf "$dir"
done
