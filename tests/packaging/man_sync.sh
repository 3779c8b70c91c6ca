#!/usr/bin/env bash
# The manual page names the same commands, modes, options and column lists as --help, and
# those column lists are the header lines the commands really write.
# Usage: man_sync.sh ABITRON_CLI MANPAGE
set -uo pipefail
cli=$1 page=$2
. "$(dirname "$0")/names.sh"

help=$(mktemp) today_help=$(mktemp) old_page=$(mktemp) today_page=$(mktemp) demo=$(mktemp -d)
trap 'rm -rf "$help" "$headers" "$today_help" "$today_headers" "$old_page" "$today_page" "$demo"' EXIT
"$cli" --help >"$help" || { echo "FAIL: $cli --help"; exit 1; }
"$cli" today --help >"$today_help" || { echo "FAIL: $cli today --help"; exit 1; }
# The sections of today's rules go with abitron-cli today --help, the others with --help.
awk -v t="$today_page" -v o="$old_page" '/^\.SH/ { today = ($0 ~ /^\.SH TODAY/) }
    { print > (today ? t : o) }' "$page"

headers=$(mktemp)
for args in "lists konk" "reserve konk" "stats konk" "passing konk" "dataset applicants" \
    "dataset applications" "dataset applicants --raw" "explain konk --abit 0"; do
    # shellcheck disable=SC2086
    "$cli" $args | head -n 1 >>"$headers"
done

today_headers=$(mktemp)
"$cli" today demo --out "$demo" || { echo "FAIL: today demo"; exit 1; }
head -qn 1 "$demo"/*.csv >>"$today_headers"
code=$(sed -n 2p "$demo/applicants.csv" | cut -d, -f1)
group=$(sed -n 2p "$demo/groups.csv" | cut -d, -f1)
for args in "lists" "passing" "enrol" "explain --code $code" "above --code $code --group $group" \
    "diff --old $demo --new $demo" "diff --old $demo --new $demo --code $code"; do
    # shellcheck disable=SC2086
    "$cli" today $args | head -n 1 >>"$today_headers"
done

ok=0
same_names commands "$(help_commands "$help")" "$(man_commands "$old_page")" --help "$page" || ok=1
same_names modes "$(help_modes "$help")" "$(man_modes "$old_page")" --help "$page" || ok=1
same_names options "$(help_options "$help")" "$(man_options "$old_page")" --help "$page" || ok=1
same_names columns "$(csv_columns "$help")" "$(man_columns "$old_page")" --help "$page" || ok=1
# Today's commands: the lines "  NAME" of its usage text.
same_names "today commands" "$(grep -E '^  [a-z]+( |$)' "$today_help" | awk '{ print $1 }' | sort -u)" \
    "$(man_tags "$today_page" "TODAY COMMANDS" | awk '{ print $1 }' | sort -u)" "today --help" "$page" || ok=1
same_names "today options" "$(help_options "$today_help")" \
    "$(man_tags "$today_page" "TODAY OPTIONS" | grep -oE -- '--[a-z][a-z-]*' | sort -u)" \
    "today --help" "$page" || ok=1
same_names "today columns" "$(csv_columns "$today_help")" "$(man_columns "$today_page")" \
    "today --help" "$page" || ok=1
same_names "columns of today --help and the header lines" "$(csv_columns "$today_help")" \
    "$(sort -u "$today_headers")" "today --help" "written headers" || ok=1
same_names "columns of --help and the header lines" "$(csv_columns "$help")" \
    "$(sort -u "$headers")" --help "written headers" || ok=1
# The lists themselves must not be empty: an extraction that finds nothing proves nothing.
for n in "$(help_commands "$help")" "$(help_modes "$help")" "$(help_options "$help")"; do
    [ "$(printf '%s\n' "$n" | grep -c .)" -ge 3 ] || { echo "FAIL: too few names found: $n"; ok=1; }
done
exit $ok
