#!/usr/bin/env bash
# The Debian package: its name, its control fields (Depends from dpkg-shlibdeps, naming the
# Qt 6 libraries) and its file list.
# Usage: deb.sh BUILD_DIR VERSION "PNG_SIZES"
set -uo pipefail
build=$1 version=$2 sizes=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (Debian package dpkg-dev)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1) || { echo "$log"; echo "FAIL: cpack"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$out/abitron_${version}_$arch.deb
[ -f "$deb" ] || { echo "$log"; ls "$out"; echo "FAIL: no $(basename "$deb")"; exit 1; }

ok=0
fail() { echo "FAIL: $*"; ok=1; }
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = abitron ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[[ $(field Maintainer) == *"<"*@*">" ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
names=$(sed -e 's/ *([^)]*)//g' -e 's/ *| */\n/g' -e 's/, */\n/g' <<<"$depends")
# qt6-translations-l10n: Qt's own texts in Russian.
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 libxlsxwriter4 libc6 libstdc++6 qt6-translations-l10n; do
    grep -qxF "$lib" <<<"$names" || fail "Depends has no $lib: $depends"
done

expected=(
    ./usr/bin/abitron
    ./usr/bin/abitron-cli
    ./usr/lib/abitron/abitron-charts.so
    ./usr/lib/abitron/abitron-preview.so
    ./usr/share/applications/ru.palvis.abitron.desktop
    ./usr/share/bash-completion/completions/abitron-cli
    ./usr/share/doc/abitron/changelog.gz
    ./usr/share/doc/abitron/copyright
    ./usr/share/icons/hicolor/scalable/apps/abitron.svg
    ./usr/share/man/man1/abitron-cli.1.gz
    ./usr/share/man/man1/abitron.1.gz
    ./usr/share/metainfo/ru.palvis.abitron.metainfo.xml
)
for s in $sizes; do
    expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/abitron.png")
done
want=$(printf '%s\n' "${expected[@]}" | sort)
got=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
[ "$got" = "$want" ] || fail "package files:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"
# Owned by root, programs executable, everything else plain readable.
dpkg-deb --contents "$deb" | awk '$2 != "root/root" { bad = 1 } END { exit bad }' ||
    fail "files not owned by root"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ && $NF ~ /\/bin\// && $1 != "-rwxr-xr-x" { bad = 1 }
    $1 !~ /^d/ && $NF !~ /\/bin\// && $1 != "-rw-r--r--" { bad = 1 } END { exit bad }' ||
    fail "file modes:"$'\n'"$(dpkg-deb --contents "$deb")"
exit $ok
