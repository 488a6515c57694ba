#!/bin/sh
# Pellith turns each two-line record of AREAS.ZER into a row of AREAS.TXT: the first line up to
# its first comma, " = ", and the second line.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway pellith
rm NAMES.ZER

expect_area_rows() {
    crlf "$@" >expected.txt
    cmp -s expected.txt AREAS.TXT || fail "AREAS.TXT differs: $(od -c AREAS.TXT | head -20)"
}

run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_area_rows 'FIDO.GER = /FIDO/GER' 'LINUX.GER = /FIDO/LINUX'
expect_in out.txt 'Konvertiere AREAS.ZER -> AREAS.TXT'
expect_not_in out.txt 'NAMES.ZER -> USER.TXT'
[ ! -e USER.TXT ] || fail "USER.TXT made without NAMES.ZER"

# Without a comma the left side is empty; a comma first gives an empty tag as well; a missing
# last line reads as empty.
crlf NOCOMMA /FIDO/A ',lead' /FIDO/B 'TAG,a,b' '/FIDO/C, mit Komma' 'LAST,x' >AREAS.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_area_rows ' = /FIDO/A' ' = /FIDO/B' 'TAG = /FIDO/C, mit Komma' 'LAST = '

# The comma must lie within the first 80 characters to count.
tag=$(printf '%080d' 0 | tr 0 t)
crlf "$tag,x" /FIDO/D "${tag}u,x" /FIDO/E >AREAS.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_area_rows ' = /FIDO/D' ' = /FIDO/E'
