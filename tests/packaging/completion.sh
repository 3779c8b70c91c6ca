#!/usr/bin/env bash
# The bash completion offers, at each place of a command line, what abitron-cli accepts
# there; its commands, modes and options are those of --help.
# Usage: completion.sh ABITRON_CLI COMPLETION_SCRIPT
set -uo pipefail
cli=$(realpath "$1")
. "$(dirname "$0")/names.sh"
. "$2"
complete -p abitron-cli | grep -q -- '-F _abitron_cli' || { echo "FAIL: not registered"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/out dir"
touch "$scratch/applicants.csv" "$scratch/applications.csv"
cd "$scratch" || exit 1

# The offers, sorted, one per line, for the command line LINE with the cursor at its end.
offers() {
    local line=$1
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _abitron_cli
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort
}

ok=0
expect() { # LINE EXPECTED...
    local line=$1
    shift
    local want got
    want=$(printf '%s\n' "$@" | sed '/^$/d' | sort)
    got=$(offers "$line")
    [ "$got" = "$want" ] || {
        echo "FAIL: '$line': got [$(echo $got)], expected [$(echo $want)]"
        ok=1
    }
}

expect "abitron-cli " lists reserve stats passing explain dataset synth today
expect "abitron-cli s" stats synth
expect "abitron-cli --" --help --version
expect "abitron-cli lists " prikaz-or prikaz-kop konk
expect "abitron-cli passing prikaz-" prikaz-or prikaz-kop
expect "abitron-cli stats konk " --applicants --applications --help
expect "abitron-cli stats konk --applicants applicants.csv --" --applications --help
expect "abitron-cli reserve konk --applicants " applicants.csv applications.csv "out dir"
expect "abitron-cli reserve konk --applications appli" applicants.csv applications.csv
expect "abitron-cli dataset " applicants applications
expect "abitron-cli dataset applicants --" --raw --applicants --applications --help
expect "abitron-cli dataset applicants --raw --" --applicants --applications --help
expect "abitron-cli synth " --scale --out --seed --help
expect "abitron-cli synth --scale 5 --" --out --seed --help
expect "abitron-cli synth --scale "
expect "abitron-cli explain " prikaz-or prikaz-kop konk
expect "abitron-cli explain konk --regnom E001 --" --abit --applicants --applications --help
expect "abitron-cli synth --out " "out dir"
expect "abitron-cli synth --out = " "out dir"
expect "abitron-cli today " demo convert import lists passing enrol explain above diff
expect "abitron-cli today d" demo diff
expect "abitron-cli today lists --" --data --view --as-consent --help
expect "abitron-cli today lists --view " consent all
expect "abitron-cli today explain --data day --" --code --view --as-consent --help
expect "abitron-cli today above --code 0009 --" --group --data --view --as-consent --help
expect "abitron-cli today diff --old " "out dir"
expect "abitron-cli today diff --code "
expect "abitron-cli today convert --applicants a" applicants.csv applications.csv
expect "abitron-cli today import --" --groups --out --help

# Against --help: every command and mode, and every option somewhere.
help=$scratch/help.txt
"$cli" --help >"$help"
same_names commands "$(help_commands "$help")" "$(offers 'abitron-cli ')" --help completion || ok=1
same_names modes "$(help_modes "$help")" "$(offers 'abitron-cli lists ')" --help completion || ok=1
all_options=$(for line in "abitron-cli --" "abitron-cli stats konk --" \
    "abitron-cli dataset applicants --" "abitron-cli synth --" "abitron-cli explain konk --"; do offers "$line"; done | sort -u)
same_names options "$(help_options "$help")" "$all_options" --help completion || ok=1
# And against today --help.
"$cli" today --help >"$help"
same_names "today commands" "$(grep -E '^  [a-z]+( |$)' "$help" | awk '{ print $1 }' | sort -u)" \
    "$(offers 'abitron-cli today ')" "today --help" completion || ok=1
all_options=$(for c in demo convert import lists explain above diff; do offers "abitron-cli today $c --"; done | sort -u)
same_names "today options" "$(help_options "$help")" "$all_options" "today --help" completion || ok=1
exit $ok
