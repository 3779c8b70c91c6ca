#!/usr/bin/env bash
# Benchmark of "abitron-cli explain" for one applicant on a synthetic dataset (on demand,
# never a test). Usage: bench/cli/explain.sh [BUILD_DIR] [SCALE] [APPLICANTS]
# defaults: build-bench, 100, 12. Explains APPLICANTS applicants spread evenly over the
# dataset in each mode and prints each command's wall time with its failing rows (each one a
# search over repeated runs), then the median and the slowest per mode. Goal at scale 100:
# under 2 s per command, loading the files included.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
scale=${2:-100}
count=${3:-12}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABITRON_BENCH=ON >/dev/null
cmake --build "$build" --target abitron-cli >/dev/null
cli="$build/src/cli/abitron-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" synth --scale "$scale" --out "$work"
files=(--applicants "$work/applicants.csv" --applications "$work/applications.csv")
applicants=$(($(wc -l <"$work/applicants.csv") - 1))

printf 'scale %s: %s applicants\n' "$scale" "$applicants"
printf '%-11s %8s %6s %8s\n' mode abit fails wall_s
for mode in prikaz-or prikaz-kop konk; do
  times=()
  for ((k = 0; k < count; ++k)); do
    abit=$((k * (applicants - 1) / (count > 1 ? count - 1 : 1)))
    start=$(date +%s.%N)
    "$cli" explain "$mode" --abit "$abit" "${files[@]}" >"$work/out.csv"
    end=$(date +%s.%N)
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    fails=$(grep -c ',fail,' "$work/out.csv" || true)
    printf '%-11s %8s %6s %8.3f\n' "$mode" "$abit" "$fails" "$wall"
    times+=("$wall")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v m="$mode" \
    '{ t[NR] = $1 } END { printf "%-11s median %.3f s, slowest %.3f s\n", m, t[int((NR + 1) / 2)], t[NR] }'
done
