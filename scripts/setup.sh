#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra)
# Qt's own texts (dialogs, context menus) in Russian.
packages+=(qt6-translations-l10n)
# The spreadsheets the window writes, and reading them back in the tests; the workbooks (ZIP
# archives) and XML or HTML tables of published lists.
packages+=(pkg-config libxlsxwriter-dev libzip-dev libxml2-dev libfontconfig-dev)
# Icon renderings, and the validators and package tools of the packaging tests.
packages+=(librsvg2-bin desktop-file-utils appstream groff-base man-db dpkg-dev file lintian)
# The display server of the start-up benchmark (bench/views/startup.sh).
packages+=(xvfb)
bash scripts/ensure_packages.sh "${packages[@]}"

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
