#!/usr/bin/env bash
# Benchmark of "abitron-cli explain" for one applicant on a synthetic dataset (on demand,
# never a test). Usage: bench/cli/explain.sh [BUILD_DIR] [SCALE] [APPLICANTS]
# defaults: build-bench, 100, 12. Explains applicant 0 and APPLICANTS applicants spread evenly
# over the dataset in each mode and prints each command's wall time with its failing rows and
# its ratio to "lists prikaz-kop" on the same files (the median of 5), then the median and the
# slowest per mode. Goal: the slowest within 1.3 times "lists prikaz-kop".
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

seconds() {
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null
  e=$(date +%s.%N)
  awk -v a="$s" -v b="$e" 'BEGIN { print b - a }'
}
lists=$(for _ in 1 2 3 4 5; do seconds "$cli" lists prikaz-kop "${files[@]}"; done | sort -g |
  awk '{ t[NR] = $1 } END { print t[3] }')
printf 'scale %s: %s applicants; lists prikaz-kop %.3f s; load %s\n' "$scale" "$applicants" \
  "$lists" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-11s %8s %6s %8s %6s\n' mode abit fails wall_s ratio
for mode in prikaz-or prikaz-kop konk; do
  times=()
  for ((k = -1; k < count; ++k)); do
    abit=$((k < 0 ? 0 : k * (applicants - 1) / (count > 1 ? count - 1 : 1)))
    start=$(date +%s.%N)
    "$cli" explain "$mode" --abit "$abit" "${files[@]}" >"$work/out.csv"
    end=$(date +%s.%N)
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    fails=$(grep -c ',fail,' "$work/out.csv" || true)
    printf '%-11s %8s %6s %8.3f %6.2f\n' "$mode" "$abit" "$fails" "$wall" \
      "$(awk -v a="$wall" -v b="$lists" 'BEGIN { print a / b }')"
    times+=("$wall")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v m="$mode" -v l="$lists" \
    '{ t[NR] = $1 } END { printf "%-11s median %.3f s, slowest %.3f s (%.2f x lists prikaz-kop)\n", m, t[int((NR + 1) / 2)], t[NR], t[NR] / l }'
done
