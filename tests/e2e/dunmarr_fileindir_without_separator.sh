#!/bin/sh
# A FILEINDIR value without its closing separator gets one, as the converters read it: the files
# inside the directory are handed over, never those beside it whose names begin with it.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

: >spool.lst
: >spoolx.pkt
crlf 'FileInDir = spool' >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' './orlivan|1|spool/0A1B2C3D.PKT' >expected.txt
cmp -s expected.txt calls.txt || fail "relative value: $(cat calls.txt)"

rm calls.txt
crlf "FileInDir = $GW/spool" >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' "./orlivan|1|$GW/spool/0A1B2C3D.PKT" >expected.txt
cmp -s expected.txt calls.txt || fail "absolute value: $(cat calls.txt)"
