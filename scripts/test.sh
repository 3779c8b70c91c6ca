#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest; non-zero on any failure.
# ABITRON_SANITIZE=1 builds and runs the same tests under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${ABITRON_SANITIZE:-0}" = 1 ]; then
  bash scripts/setup.sh build-asan -DABITRON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
else
  bash scripts/setup.sh build
  ctest --test-dir build --output-on-failure -j "$(nproc)"
fi
