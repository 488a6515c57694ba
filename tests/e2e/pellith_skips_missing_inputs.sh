#!/bin/sh
# A list whose input cannot be opened is skipped silently and its output left as it is.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway pellith

title() {
    printf '%s\n' 'Pellith - Hollaveq nach Kestrune Konverter' '' \
        'Konvertiert NAMES.ZER nach USER.TXT und AREAS.ZER nach AREAS.TXT. Beide Dateien' \
        'werden im aktuellen Verzeichnis erwartet' '' '' "$@"
}

# Without AREAS.ZER an existing AREAS.TXT keeps its bytes.
printf 'FIDO.OLD = /FIDO/OLD\r\n' >AREAS.TXT
cp AREAS.TXT areas.before
rm AREAS.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
cmp -s areas.before AREAS.TXT || fail "AREAS.TXT changed"
expect_in USER.TXT 'HANS.MUELLER@KNOTEN.ZER = Hans Mueller'
title 'Konvertiere NAMES.ZER -> USER.TXT' >expected.txt
cmp -s expected.txt out.txt || fail "console differs: $(cat out.txt)"

# Without NAMES.ZER (here a directory, which cannot be read as a file) USER.TXT stays.
cp USER.TXT user.before
rm NAMES.ZER
mkdir NAMES.ZER
crlf TAG,x /FIDO/NEU >AREAS.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
cmp -s user.before USER.TXT || fail "USER.TXT changed"
crlf 'TAG = /FIDO/NEU' >expected.txt
cmp -s expected.txt AREAS.TXT || fail "AREAS.TXT differs: $(cat AREAS.TXT)"
title 'Konvertiere AREAS.ZER -> AREAS.TXT' 'Alte AREAS.TXT gesichert als AREAS.BAK' >expected.txt
cmp -s expected.txt out.txt || fail "console differs: $(cat out.txt)"
cmp -s areas.before AREAS.BAK || fail "the old AREAS.TXT was not kept as AREAS.BAK"

# Neither input: only the title, and nothing is written.
rmdir NAMES.ZER
rm AREAS.ZER USER.TXT AREAS.TXT
run "$KESTRUNE_BIN/pellith"
expect_rc 0
title >expected.txt
cmp -s expected.txt out.txt || fail "console differs: $(cat out.txt)"
[ ! -e USER.TXT ] && [ ! -e AREAS.TXT ] || fail "a list was written without its input"
