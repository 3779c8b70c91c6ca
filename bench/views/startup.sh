#!/usr/bin/env bash
# Start-up of the window program beside an empty Qt window, both from the start of the
# process to the first window on screen, under one Xvfb server (package xvfb), taken in turn.
# Usage: bench/views/startup.sh [BUILD_DIR] [RUNS]    defaults: build-bench, 21
# Prints each one's median wall time and the median of the ratios run by run; with
# PIN=CPU both run under taskset -c CPU.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
runs=${2:-21}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DABITRON_BENCH=ON >/dev/null
cmake --build "$build" --target bench_start_abitron bench_start_empty >/dev/null
dir=$(dirname "$(find "$build/src/gui" -name abitron-charts.so | head -1)")
abitron="$dir/bench_start_abitron"
empty="$build/bench/views/bench_start_empty"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
sleep 0.5
pin=()
[ -n "${PIN:-}" ] && pin=(taskset -c "$PIN")
wall() {
  local s e
  s=$(date +%s%N)
  DISPLAY=$display QT_QPA_PLATFORM=xcb "${pin[@]}" "$@" >/dev/null 2>&1
  e=$(date +%s%N)
  echo $(((e - s) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
wall "$abitron" >/dev/null
wall "$empty" >/dev/null
a=() b=() r=()
for _ in $(seq "$runs"); do
  x=$(wall "$abitron")
  y=$(wall "$empty")
  a+=("$x") b+=("$y")
  r+=("$(awk -v x="$x" -v y="$y" 'BEGIN { printf "%.4f", x / y }')")
done
printf 'load %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'abitron      median %6.1f ms\n' "$(printf '%s\n' "${a[@]}" | median | awk '{ print $1 / 1000 }')"
printf 'empty window median %6.1f ms\n' "$(printf '%s\n' "${b[@]}" | median | awk '{ print $1 / 1000 }')"
printf 'ratio        median %6.2f\n' "$(printf '%s\n' "${r[@]}" | median)"
