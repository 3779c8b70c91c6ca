#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan, and runs each
# from its seed corpus; non-zero when any target finds something.
#
#   bash scripts/fuzz.sh [SECONDS]     each target that long (default 60)
#   bash scripts/fuzz.sh --runs N      each target for N inputs (what CI does)
#
# Inputs a timed run finds are kept in build-fuzz/corpus/TARGET for the next one (the committed
# seeds in fuzz/corpus/TARGET stay as they are); a finding is written to build-fuzz/findings/.
# FUZZ_TARGETS="fuzz_names fuzz_args" limits the run to some targets; FUZZ_JOBS=N runs
# N targets at a time (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
keep=1 # keep what a timed run finds for the next one; --runs starts from the seeds alone
case "${1:-}" in
--runs)
  limit=(-runs="${2:?--runs needs a number}")
  keep=0
  ;;
'') ;;
*) limit=(-max_total_time="$1") ;;
esac

# clang and its libFuzzer runtime, installed only for this; the libraries of the workbook and
# page readers.
packages=(clang-14 libclang-rt-14-dev cmake ninja-build libzip-dev libxml2-dev pkg-config)
bash scripts/ensure_packages.sh "${packages[@]}"

build=build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DABITRON_FUZZ=ON -DABITRON_GUI=OFF -DABITRON_SANITIZE=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" --target fuzz_all --parallel "${FUZZ_BUILD_JOBS:-8}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
targets=(${FUZZ_TARGETS:-fuzz_import fuzz_import_split fuzz_decode fuzz_names fuzz_rules fuzz_store fuzz_args fuzz_today fuzz_workbook fuzz_page fuzz_titles})
mkdir -p "$build/findings" "$build/logs"

run_one() {
  local t=$1 corpus="$build/corpus/$1"
  [ "$keep" = 1 ] || corpus="$build/corpus-runs/$1"
  rm -rf "$build/corpus-runs/$1"
  mkdir -p "$corpus"
  # -rss_limit_mb: a run that needs more than this counts as a finding too.
  if "$build/fuzz/$t" "${limit[@]}" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t-" "$corpus" "fuzz/corpus/$t" \
      >"$build/logs/$t.log" 2>&1; then
    echo "$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$') runs, nothing found"
  else
    echo "$t: FINDING (see $build/logs/$t.log and $build/findings/)"
    tail -n 30 "$build/logs/$t.log"
    return 1
  fi
}

status=0
jobs=${FUZZ_JOBS:-1}
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
exit $status
