#!/usr/bin/env bash
# The manual page names the same commands, modes, options and column lists as --help, and
# those column lists are the header lines the commands really write.
# Usage: man_sync.sh ABITRON_CLI MANPAGE
set -uo pipefail
cli=$1 page=$2
. "$(dirname "$0")/names.sh"

help=$(mktemp)
trap 'rm -f "$help" "$headers"' EXIT
"$cli" --help >"$help" || { echo "FAIL: $cli --help"; exit 1; }

headers=$(mktemp)
for args in "lists konk" "reserve konk" "stats konk" "passing konk" "dataset applicants" \
    "dataset applications" "dataset applicants --raw" "explain konk --abit 0"; do
    # shellcheck disable=SC2086
    "$cli" $args | head -n 1 >>"$headers"
done

ok=0
same_names commands "$(help_commands "$help")" "$(man_commands "$page")" --help "$page" || ok=1
same_names modes "$(help_modes "$help")" "$(man_modes "$page")" --help "$page" || ok=1
same_names options "$(help_options "$help")" "$(man_options "$page")" --help "$page" || ok=1
same_names columns "$(csv_columns "$help")" "$(man_columns "$page")" --help "$page" || ok=1
same_names "columns of --help and the header lines" "$(csv_columns "$help")" \
    "$(sort -u "$headers")" --help "written headers" || ok=1
# The lists themselves must not be empty: an extraction that finds nothing proves nothing.
for n in "$(help_commands "$help")" "$(help_modes "$help")" "$(help_options "$help")"; do
    [ "$(printf '%s\n' "$n" | grep -c .)" -ge 3 ] || { echo "FAIL: too few names found: $n"; ok=1; }
done
exit $ok
