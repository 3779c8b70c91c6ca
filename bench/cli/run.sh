#!/usr/bin/env bash
# Benchmark of abitron-cli on synthetic datasets of growing scale (on demand, never a test).
# Usage: bench/cli/run.sh [BUILD_DIR] [SCALES...]    defaults: build-bench, 1 10 100 500
#   REPS=N   runs per figure (default 5 up to scale 100, else 3); figures are medians
#   DATA=DIR where the datasets go (default a temporary directory; each is deleted after use)
# Configures BUILD_DIR with -DABITRON_BENCH=ON and builds. Per scale it prints
#   - the phases of bench_cli beside their yardsticks from the same runs: the loader's reading
#     beside cat, the import beside a minimal from_chars loader, the sort beside std::sort of
#     (key, index) pairs, the lists output of the listing mode beside cat of the same bytes
#     through a pipe;
#   - every command as a whole: wall time and peak resident memory (/usr/bin/time);
#   - the goals as ratios from the same runs: `lists konk` as a whole beside the minimal parse
#     (bench_cli's parse column), run in turn, at least 9 pairs, the median of the pairs' ratios,
#     with every processor and on one (taskset -c 0), with the load
#     average of the machine before and after, since other work on it moves every figure.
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
work=$(mktemp -d "${DATA:-${TMPDIR:-/tmp}}/abitron-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Seconds of one run of the command line given, output thrown away.
wall() {
  local s e
  s=$(date +%s.%N)
  "$@" >/dev/null
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}

commands=("lists prikaz-or" "lists prikaz-kop" "lists konk" "reserve prikaz-or"
  "reserve prikaz-kop" "reserve konk" "stats prikaz-or" "stats prikaz-kop" "stats konk"
  "passing prikaz-or" "passing prikaz-kop" "passing konk" "dataset applicants"
  "dataset applications")

for n in "${scales[@]}"; do
  reps=${REPS:-$([ "$n" -le 100 ] && echo 5 || echo 3)}
  dir="$work/s$n"
  "$cli" synth --scale "$n" --out "$dir"
  files=(--applicants "$dir/applicants.csv" --applications "$dir/applications.csv")
  echo
  echo "## scale $n: $(($(wc -l <"$dir/applicants.csv") - 1)) applicants," \
    "$(($(wc -l <"$dir/applications.csv") - 1)) applications, medians of $reps"
  echo
  cat_in=$(for _ in $(seq "$reps"); do wall cat "$dir/applicants.csv" "$dir/applications.csv"; done | median)
  "$cli" lists konk "${files[@]}" >"$dir/out.csv"
  out_mb=$(($(stat -c %s "$dir/out.csv") >> 20))
  cat_out=$(for _ in $(seq "$reps"); do wall sh -c 'cat "$0" | cat' "$dir/out.csv"; done | median)
  rm -f "$dir/out.csv"
  echo "| mode | read | cat | load | minimal parse | fill | sort | std::sort | output | cat through a pipe ($out_mb MB) |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  for mode in prikaz-or prikaz-kop konk; do
    rows=$(for _ in $(seq "$reps"); do "$bench" "$dir" "$mode"; done)
    col() { cut -d, -f"$1" <<<"$rows" | median; }
    printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$mode" "$(col 4)" \
      "$(printf %.3f "$cat_in")" "$(col 5)" "$(col 6)" "$(col 7)" "$(col 8)" "$(col 9)" \
      "$(col 10)" "$([ "$mode" = konk ] && printf %.3f "$cat_out" || echo -)"
  done
  echo
  echo "| command | wall s | peak MB |"
  echo "|---|---|---|"
  for c in "${commands[@]}"; do
    # shellcheck disable=SC2086
    runs=$(for _ in $(seq "$reps"); do
      { /usr/bin/time -f '%e %M' "$cli" $c "${files[@]}" >/dev/null; } 2>&1 | tail -1
    done)
    printf '| %s | %s | %s |\n' "$c" "$(cut -d' ' -f1 <<<"$runs" | median)" \
      "$(($(cut -d' ' -f2 <<<"$runs" | sort -n | tail -1) / 1024))"
  done
  echo
  goal_reps=$((reps < 9 ? 9 : reps))
  echo "| lists konk beside the minimal parse ($goal_reps pairs) | parse s | lists konk s | ratio (median of pairs) | goal |"
  echo "|---|---|---|---|---|"
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  for cpus in all one; do
    pin=()
    [ "$cpus" = one ] && pin=(taskset -c 0)
    # The two in turn, the ratio taken pair by pair: the machine's speed drifts between runs.
    pairs=$(for _ in $(seq "$goal_reps"); do
      p=$("${pin[@]}" "$bench" "$dir" konk | cut -d, -f6)
      k=$(wall "${pin[@]}" "$cli" lists konk "${files[@]}")
      echo "$p $k $(echo "$k / $p" | bc -l)"
    done)
    printf '| %s | %.3f | %.3f | %.2f | %s |\n' \
      "$([ "$cpus" = one ] && echo "one processor (taskset -c 0)" || echo "all processors ($(nproc))")" \
      "$(cut -d' ' -f1 <<<"$pairs" | median)" "$(cut -d' ' -f2 <<<"$pairs" | median)" \
      "$(cut -d' ' -f3 <<<"$pairs" | median)" "$([ "$cpus" = one ] && echo 1.5 || echo 1.2)"
  done
  echo
  echo "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
  rm -rf "$dir"
done
