#!/usr/bin/env bash
# Benchmark of abitron-cli today beside the 2009 commands on the same synthetic dataset, in the
# same run (on demand, never a test).
# Usage: bench/today/run.sh [BUILD_DIR] [SCALE]    defaults: build-bench, 500
#   REPS=N   runs per figure (default 3); times are medians, peak memory the largest
#   DATA=DIR where the datasets go (default a temporary directory, deleted after use)
# Configures BUILD_DIR with -DABITRON_BENCH=ON and builds. Prints
#   - today convert of synth --scale SCALE (once);
#   - wall time and peak resident memory (/usr/bin/time) of 2009 lists prikaz-kop and
#     lists konk, and of today enrol, today lists, today explain (the first applicant);
#   - the ratios the today commands are held to: enrol / prikaz-kop and lists / konk within
#     1.5 in time and memory, explain / enrol within 3;
#   - the phases of one today run (bench_today): load, rank, enrol, lists, explain;
#   - the load average before and after, since the machine may be shared.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
scale=${2:-500}
reps=${REPS:-3}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABITRON_BENCH=ON >/dev/null
cmake --build "$build" --target abitron-cli bench_today >/dev/null
cli="$build/src/cli/abitron-cli"
bench="$build/bench/today/bench_today"
work=$(mktemp -d "${DATA:-${TMPDIR:-/tmp}}/abitron-today-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# "SECONDS MB" of REPS runs of the command line given: the median time, the largest peak.
measure() {
  local runs
  runs=$(for _ in $(seq "$reps"); do
    { /usr/bin/time -f '%e %M' "$@" >/dev/null; } 2>&1 | tail -1
  done)
  echo "$(cut -d' ' -f1 <<<"$runs" | median) $(($(cut -d' ' -f2 <<<"$runs" | sort -n | tail -1) / 1024))"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
"$cli" synth --scale "$scale" --out "$work/2009"
files=(--applicants "$work/2009/applicants.csv" --applications "$work/2009/applications.csv")
read -r convert_s convert_mb < <(measure "$cli" today convert "${files[@]}" --out "$work/today")
day=(--data "$work/today")
code=$(sed -n 2p "$work/today/applications.csv" | cut -d, -f1)
echo
echo "## scale $scale: $(($(wc -l <"$work/today/applicants.csv") - 1)) applicants," \
  "$(($(wc -l <"$work/today/applications.csv") - 1)) applications, $(($(wc -l <"$work/today/groups.csv") - 1)) groups;" \
  "today convert ${convert_s} s, ${convert_mb} MB"
echo
read -r kop_s kop_mb < <(measure "$cli" lists prikaz-kop "${files[@]}")
read -r konk_s konk_mb < <(measure "$cli" lists konk "${files[@]}")
read -r enrol_s enrol_mb < <(measure "$cli" today enrol "${day[@]}")
read -r lists_s lists_mb < <(measure "$cli" today lists "${day[@]}")
read -r explain_s explain_mb < <(measure "$cli" today explain "${day[@]}" --code "$code")
ratio() { echo "scale=2; $1 / $2" | bc -l; }
echo "| command | wall s | peak MB | beside | time ratio | memory ratio | goal |"
echo "|---|---|---|---|---|---|---|"
echo "| lists prikaz-kop | $kop_s | $kop_mb | | | | |"
echo "| lists konk | $konk_s | $konk_mb | | | | |"
echo "| today enrol | $enrol_s | $enrol_mb | prikaz-kop | $(ratio "$enrol_s" "$kop_s") | $(ratio "$enrol_mb" "$kop_mb") | 1.5 |"
echo "| today lists | $lists_s | $lists_mb | konk | $(ratio "$lists_s" "$konk_s") | $(ratio "$lists_mb" "$konk_mb") | 1.5 |"
echo "| today explain --code $code | $explain_s | $explain_mb | today enrol | $(ratio "$explain_s" "$enrol_s") | | 3 |"
echo
echo "| phase | load | rank | enrol | lists | explain |"
echo "|---|---|---|---|---|---|"
rows=$(for _ in $(seq "$reps"); do "$bench" "$work/today"; done)
col() { cut -d, -f"$1" <<<"$rows" | median; }
echo "| seconds | $(col 3) | $(col 4) | $(col 5) | $(col 6) | $(col 7) |"
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
