# Names that the usage text (abitron-cli --help) and the manual page both list, one per line,
# sorted: sourced by the tests that keep the two, and the completion, in step.

# Commands: the lines "  NAME ARGUMENT..." (two spaces, the name, one space).
help_commands() { grep -E '^  [a-z]+ [^ ]' "$1" | awk '{ print $1 }' | sort -u; }
# Modes: the list in "(MODE: a | b | c)".
help_modes() { sed -n 's/.*(MODE: \([^)]*\)).*/\1/p' "$1" | tr '|' '\n' | tr -d ' ' | sed '/^$/d' | sort -u; }
# Options: every "--name".
help_options() { grep -oE -- '--[a-z][a-z-]*' "$1" | sort -u; }
# Column lists: every "a,b,c" of lower-case names.
csv_columns() { grep -oE '[a-z_]+(,[a-z_]+)+' "$1" | sort -u; }

# The roff source without font changes, break points and escaped hyphens.
man_plain() { sed -e 's/\\f[BIRP]//g' -e 's/\\[:%&]//g' -e 's/\\-/-/g' "$1"; }
# The tag lines (the line after .TP) of one section, without a leading macro.
man_tags() {
    man_plain "$1" | awk -v want="$2" '
        /^\.SH/ { sub(/^\.SH +/, ""); gsub(/"/, ""); section = $0; next }
        tag && section == want { sub(/^\.B[IR]? +/, ""); print }
        { tag = ($0 == ".TP") }'
}
man_commands() { man_tags "$1" COMMANDS | awk '{ print $1 }' | sort -u; }
man_modes() { man_tags "$1" MODES | awk '{ print $1 }' | sort -u; }
man_options() { man_tags "$1" OPTIONS | grep -oE -- '--[a-z][a-z-]*' | sort -u; }
man_columns() {
    local plain
    plain=$(mktemp)
    man_plain "$1" >"$plain"
    csv_columns "$plain"
    rm -f "$plain"
}

# Prints a difference of two name lists under a heading; false when they differ.
same_names() {
    local what=$1 left=$2 right=$3 a b
    a=$(mktemp)
    b=$(mktemp)
    printf '%s\n' "$left" >"$a"
    printf '%s\n' "$right" >"$b"
    if ! diff -u --label "$4" --label "$5" "$a" "$b" >/dev/null; then
        echo "FAIL: $what differ:"
        diff -u --label "$4" --label "$5" "$a" "$b" | tail -n +3
        rm -f "$a" "$b"
        return 1
    fi
    rm -f "$a" "$b"
}
