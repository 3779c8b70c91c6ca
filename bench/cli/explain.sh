#!/usr/bin/env bash
# Benchmark of "abitron-cli explain" for one applicant on a synthetic dataset (on demand,
# never a test). Usage: bench/cli/explain.sh [BUILD_DIR] [SCALE] [APPLICANTS]
# defaults: build-bench, 100, 12.   REPS=N pairs per applicant (default 3).
# Explains applicant 0 and APPLICANTS applicants spread evenly over the dataset in each mode.
# Each explanation runs REPS times in turn with "lists prikaz-kop" on the same files; the
# applicant's ratio is the median of those pairs' ratios (the machine's speed drifts between
# runs, and one slow run must not make an applicant look slow). Prints each applicant's median
# wall time, failing rows and ratio, then per mode the median and the slowest ratio.
# Goal: the slowest within 1.3 times "lists prikaz-kop".
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
scale=${2:-100}
count=${3:-12}
reps=${REPS:-3}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABITRON_BENCH=ON >/dev/null
cmake --build "$build" --target abitron-cli >/dev/null
cli="$build/src/cli/abitron-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" synth --scale "$scale" --out "$work"
files=(--applicants "$work/applicants.csv" --applications "$work/applications.csv")
applicants=$(($(wc -l <"$work/applicants.csv") - 1))

seconds() {
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null
  e=$(date +%s.%N)
  awk -v a="$s" -v b="$e" 'BEGIN { print b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
lists=$(for _ in 1 2 3 4 5; do seconds "$cli" lists prikaz-kop "${files[@]}"; done | median)
printf 'scale %s: %s applicants; lists prikaz-kop %.3f s; %s pairs per applicant; load %s\n' \
  "$scale" "$applicants" "$lists" "$reps" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-11s %8s %6s %8s %6s\n' mode abit fails wall_s ratio
for mode in prikaz-or prikaz-kop konk; do
  ratios=()
  for ((k = -1; k < count; ++k)); do
    abit=$((k < 0 ? 0 : k * (applicants - 1) / (count > 1 ? count - 1 : 1)))
    pairs=$(for _ in $(seq "$reps"); do
      l=$(seconds "$cli" lists prikaz-kop "${files[@]}")
      e=$(seconds "$cli" explain "$mode" --abit "$abit" "${files[@]}")
      awk -v e="$e" -v l="$l" 'BEGIN { print e, e / l }'
    done)
    "$cli" explain "$mode" --abit "$abit" "${files[@]}" >"$work/out.csv"
    fails=$(grep -c ',fail,' "$work/out.csv" || true)
    ratio=$(cut -d' ' -f2 <<<"$pairs" | median)
    printf '%-11s %8s %6s %8.3f %6.2f\n' "$mode" "$abit" "$fails" \
      "$(cut -d' ' -f1 <<<"$pairs" | median)" "$ratio"
    ratios+=("$ratio")
  done
  printf '%s\n' "${ratios[@]}" | sort -g | awk -v m="$mode" \
    '{ t[NR] = $1 } END { printf "%-11s median %.2f x, slowest %.2f x lists prikaz-kop\n", m, t[int((NR + 1) / 2)], t[NR] }'
done
