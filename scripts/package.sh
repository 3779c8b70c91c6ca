#!/usr/bin/env bash
# Sets up, builds in Release and writes the Debian package build/abitron_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build -DABITRON_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/abitron_*.deb | head -n 1)
echo "Wrote $deb"
echo "Install it (as root, or with sudo) with:  apt install ./$deb"
