#!/bin/sh
# Dunmarr reads FILEINDIR as the setup program does: the configuration file whatever its letter
# case, the key in any case with blanks and tabs around it, only '=' as separator, and the
# first matching line.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

mkdir first second third
: >first/one.pkt
: >second/two.pkt
: >third/three.pkt
rm KESTRUNE.CFG
crlf '; FileInDir = third\' \
    'FileInDir: third\' \
    'KestruneName = 2:240/5' \
    "  fileINDIR	=	FIRST\\" \
    'FileInDir     = second\' >kestrune.cfg

run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' './orlivan|1|first/one.pkt' >expected.txt
cmp -s expected.txt calls.txt || fail "scanned other than the first FILEINDIR: $(cat calls.txt)"

# An empty first value counts as no directory at all.
crlf 'FileInDir =' 'FileInDir = second\' >kestrune.cfg
rm calls.txt
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 3
expect_in out.txt 'KESTRUNE.CFG nicht im aktuellem Verzeichnis'
[ ! -e calls.txt ] || fail "a converter ran without a FILEINDIR value"

# The value is cut to 79 characters: here that drops the "extra" that would narrow the search.
long=$(printf '%078d' 0 | tr 0 d)
mkdir "$long"
: >"$long/extra.pkt"
: >"$long/one.pkt"
crlf "FileInDir = $long/extra" >kestrune.cfg
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' "./orlivan|1|$long/extra.pkt" "./orlivan|1|$long/one.pkt" >expected.txt
cmp -s expected.txt calls.txt || fail "79-character cut: $(cat calls.txt)"
