#!/bin/sh
# Pellith turns each five-line record of NAMES.ZER into one "line 1 = line 2" row of USER.TXT,
# with CR LF, copying the text as it stands; every opened file gives at least one row.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway pellith
rm AREAS.ZER

expect_user_rows() {
    crlf "$@" >expected.txt
    cmp -s expected.txt USER.TXT || fail "USER.TXT differs: $(od -c USER.TXT | head -20)"
}

u=$(printf '\201')
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows "HANS.MUELLER@KNOTEN.ZER = Hans Mueller" "J${u}RGEN@BOX.ZER = J${u}rgen M${u}ller"
printf '%s\n' 'Pellith - Hollaveq nach Kestrune Konverter' '' \
    'Konvertiert NAMES.ZER nach USER.TXT und AREAS.ZER nach AREAS.TXT. Beide Dateien' \
    'werden im aktuellen Verzeichnis erwartet' '' '' \
    'Konvertiere NAMES.ZER -> USER.TXT' >expected.txt
cmp -s expected.txt out.txt || fail "console differs: $(cat out.txt)"
[ ! -e AREAS.TXT ] || fail "AREAS.TXT made without AREAS.ZER"

# Seven lines: the second record has lines 6 and 7 and three empty ones.
crlf one two three four five six seven >NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows 'one = two' 'six = seven'

# An empty file still gives one row.
: >NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows ' = '

# A line of 100 characters contributes its first 80; the rest of it is skipped, not a new line.
long=$(printf '%0100d' 0 | tr 0 x)
short=$(printf '%080d' 0 | tr 0 x)
crlf "$long" "${long}y" 3 4 5 >NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows "$short = $short"

# Nothing is trimmed or changed; LF alone ends a line too; Ctrl-Z ends the file.
printf ' a  \nB,c \n3\n4\n5\n\032six\r\nseven\r\n' >NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows ' a   = B,c '

# Ten lines and a trailing empty line are three records.
crlf 1 2 3 4 5 6 7 8 9 10 '' >NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_user_rows '1 = 2' '6 = 7' ' = '

# The input is found whatever its letter case, and the output replaces its case twin.
crlf a b 3 4 5 >names.zer
rm NAMES.ZER USER.TXT
printf 'old\r\n' >user.txt
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_in out.txt 'Konvertiere NAMES.ZER -> USER.TXT'
[ "$(ls | grep -ci '^user\.txt$')" = 1 ] || fail "two user lists: $(ls)"
crlf 'a = b' >expected.txt
cmp -s expected.txt user.txt || fail "user.txt differs: $(cat user.txt)"
