#!/usr/bin/env bash
# Sets up, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TXT'
Built build/src/gui/abitron, but there is no display to show its window on.
Run it from a desktop session (X11 or Wayland), or without one under a virtual display:
  xvfb-run -s "-screen 0 1280x800x24" build/src/gui/abitron     (package xvfb)
TXT
  exit 1
fi
exec build/src/gui/abitron
