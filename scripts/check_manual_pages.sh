#!/usr/bin/env bash
# Checks the manual pages of an unpacked package tree: man finds the German page for a German
# reader and the English one for everyone else, both render without a warning from man or groff,
# and each holds what a reader looks for in it (every switch, the control sequences with an
# example each, the program files, the exit statuses) in readable text.
# Usage: check_manual_pages.sh ROOT VERSION
set -euo pipefail

root=$1
version=$2
man_tree="$root/usr/share/man"
english="$man_tree/man1/trelvo.1.gz"
german="$man_tree/de/man1/trelvo.1.gz"
failures=0
fail() {
    echo "check_manual_pages.sh: $*" >&2
    failures=$((failures + 1))
}

# man as a reader with only this tree on the manual path runs it, none of the caller's settings
# included; the first argument is the reader's LANG.
man_as() {
    local language=$1
    shift
    env -i PATH="$PATH" MANPATH="$man_tree" LANG="$language" MANWIDTH=80 MANROFFSEQ='' \
        man "$@"
}

# Which page man shows.
[ "$(man_as C.UTF-8 -w trelvo)" = "$english" ] || fail "man trelvo does not find $english"
[ "$(man_as C.UTF-8 -L de -w trelvo)" = "$german" ] || fail "man -L de trelvo does not find $german"
german_locale=false
if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    german_locale=true
    [ "$(man_as de_DE.UTF-8 -w trelvo)" = "$german" ] ||
        fail "man trelvo under LANG=de_DE.UTF-8 does not find $german"
else
    echo "check_manual_pages.sh: no de_DE.UTF-8 locale here, the German page is looked up with -L de"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Renders a page as man shows it into the file OUTPUT and fails on every line that man or groff
# writes to standard error.
render() {
    local output=$1 label=$2
    shift 2
    local status=0
    man_as "$@" >"$output" 2>"$scratch/errors" || status=$?
    [ "$status" = 0 ] || fail "$label: man ended with $status"
    [ ! -s "$scratch/errors" ] || fail "$label: warnings: $(cat "$scratch/errors")"
}

# Each page as lintian checks it.
for page in "$english" "$german"; do
    render /dev/null "$page" C.UTF-8 --warnings -E UTF-8 -l "$page"
done

render "$scratch/english" "English page" C.UTF-8 --warnings -E UTF-8 trelvo
if $german_locale; then
    render "$scratch/german" "German page" de_DE.UTF-8 --warnings -E UTF-8 trelvo
else
    render "$scratch/german" "German page" C.UTF-8 --warnings -E UTF-8 -L de trelvo
fi
english_text=$(cat "$scratch/english")
german_text=$(cat "$scratch/german")

# Holds TEXT a line that matches the extended regular expression PATTERN as a whole?
has_line() {
    grep -Eqx -- "$2" <<<"$1"
}

check_page() {
    local label=$1 text=$2
    shift 2
    local heading
    for heading in "$@"; do
        has_line "$text" "$heading" || fail "$label: no section $heading"
    done
    local switch
    for switch in -q -z -s -e -h; do
        has_line "$text" " {7}$switch [A-Z]+" || fail "$label: the switch $switch is not described"
    done
    # Which sequences a page must describe is the program's table, checked against the pages'
    # sources by tests/packaging; here each one described renders with its example.
    local sequence sequences
    sequences=$(grep -Ex ' {7}<![A-Za-z]+!>' <<<"$text" | sed 's/^ *//' || true)
    [ -n "$sequences" ] || fail "$label: no control sequence is described"
    for sequence in $sequences; do
        has_line "$text" " *trelvo -h 1 .*-[se] '$sequence'.*" ||
            fail "$label: no example for $sequence"
    done
    local file
    for file in trelvo.ini trelvo.log editor.ini; do
        has_line "$text" " {7}$file" || fail "$label: the file $file is not described"
    done
    grep -Fq '~/.config/trelvo' <<<"$text" || fail "$label: the user's folder is not named"
    local status
    for status in 0 1 2 3 4 5 6; do
        has_line "$text" " {7}$status {6}[[:upper:](].*" || fail "$label: no exit status $status"
    done
    has_line "$text" "trelvo $version .*" || fail "$label: the footer does not name trelvo $version"
}

check_page "English page" "$english_text" NAME SYNOPSIS DESCRIPTION OPTIONS 'CONTROL SEQUENCES' \
    FILES ENVIRONMENT DIAGNOSTICS 'EXIT STATUS' EXAMPLES 'SEE ALSO'
check_page "German page" "$german_text" BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN \
    STEUERSEQUENZEN DATEIEN UMGEBUNGSVARIABLEN DIAGNOSE EXIT-STATUS BEISPIELE 'SIEHE AUCH'
# Umlauts read as Latin-1 would show up as "Ã" and a second character.
grep -q 'Ã' <<<"$german_text" && fail "German page: the UTF-8 text was read in another encoding"
grep -Fq 'Großbuchstabe' <<<"$german_text" || fail "German page: no umlaut or sharp s survived"

[ "$failures" -eq 0 ]
