#!/usr/bin/env bash
# "cmake --install" into a scratch prefix puts every file where a desktop looks for it, and
# the installed programs run from there on their own.
# Usage: install.sh BUILD_DIR VERSION "PNG_SIZES" BUILT_ABITRON_CLI
set -uo pipefail
build=$1 version=$2 sizes=$3 built_cli=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

ok=0
fail() { echo "FAIL: $*"; ok=1; }

expected=(
    bin/abitron
    bin/abitron-cli
    lib/abitron/abitron-charts.so
    lib/abitron/abitron-preview.so
    share/applications/ru.palvis.abitron.desktop
    share/bash-completion/completions/abitron-cli
    share/doc/abitron/changelog.gz
    share/doc/abitron/copyright
    share/icons/hicolor/scalable/apps/abitron.svg
    share/man/man1/abitron-cli.1.gz
    share/man/man1/abitron.1.gz
    share/metainfo/ru.palvis.abitron.metainfo.xml
)
for s in $sizes; do
    expected+=("share/icons/hicolor/${s}x${s}/apps/abitron.png")
done
want=$(printf '%s\n' "${expected[@]}" | sort)
got=$(cd "$prefix" && find . -type f -o -type l | sed 's:^\./::' | sort)
[ "$got" = "$want" ] || fail "installed files:"$'\n'"$(diff <(echo "$want") <(echo "$got"))"

# The programs: no path back into the build folder, and no environment needed.
for exe in abitron abitron-cli; do
    [ -x "$prefix/bin/$exe" ] || fail "bin/$exe is not executable"
    if readelf -d "$prefix/bin/$exe" | grep -E 'R(UN)?PATH' | grep -qF "$(realpath "$build")"; then
        fail "bin/$exe looks for libraries in the build folder"
    fi
done
alone=(env -i PATH=/usr/bin:/bin HOME="$prefix" LC_ALL=C.UTF-8)
[ -n "${ASAN_OPTIONS:-}" ] && alone+=("ASAN_OPTIONS=$ASAN_OPTIONS")
[ -n "${UBSAN_OPTIONS:-}" ] && alone+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
cd / || exit 1
[ "$("${alone[@]}" "$prefix/bin/abitron-cli" --version)" = "abitron-cli $version" ] ||
    fail "installed abitron-cli --version"
[ "$("${alone[@]}" "$prefix/bin/abitron" --version)" = "abitron $version" ] ||
    fail "installed abitron --version"
stats=$("${alone[@]}" "$prefix/bin/abitron-cli" stats prikaz-kop) || fail "installed stats prikaz-kop failed"
[ "$(head -n 1 <<<"$stats")" = "row,parameter,value" ] || fail "stats: header"
[ "$(grep -c . <<<"$stats")" -eq 12 ] || fail "stats: not 11 rows"
grep -qx '1,"План приема, чел.",702' <<<"$stats" || fail "stats: the plan row"
grep -qx '2,"Абитуриентов в базе, чел.",1948' <<<"$stats" || fail "stats: the applicants row"
[ "$stats" = "$("$built_cli" stats prikaz-kop)" ] ||
    fail "installed and built abitron-cli disagree on stats prikaz-kop"

# The desktop entry names the program and the icon that are installed.
desktop=$prefix/share/applications/ru.palvis.abitron.desktop
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is no installed program"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon is no installed icon"
grep -qx 'Name=Абитрон 2009' "$desktop" || fail "desktop entry: Name"
grep -qx 'Categories=Education;' "$desktop" || fail "desktop entry: Categories"

# Each PNG is a real rendering of its size.
for s in $sizes; do
    png=$prefix/share/icons/hicolor/${s}x${s}/apps/abitron.png
    file -b "$png" | grep -q "^PNG image data, $s x $s," || fail "$png: $(file -b "$png")"
done

# The manual pages as man shows them, without a warning.
for page in abitron-cli abitron; do
    gz=$prefix/share/man/man1/$page.1.gz
    gzip -t "$gz" || fail "$page.1.gz is no gzip file"
    if command -v man >/dev/null; then
        err=$(mktemp)
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$gz" 2>"$err")
        [ -s "$err" ] && fail "man -l $page: $(cat "$err")"
        rm -f "$err"
        grep -q "^NAME" <<<"$text" || fail "man -l $page shows no NAME"
    fi
done
exit $ok
