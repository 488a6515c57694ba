#!/bin/sh
# A FILEINDIR value without its closing separator makes the search name the files beside the
# directory whose names begin with it; those are handed over, the directory's own files never.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

: >spool.lst
: >spoolx.pkt
: >other.pkt
crlf 'FileInDir = spool' >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' './orlivan|1|./spool.lst' './orlivan|1|./spoolx.pkt' >expected.txt
cmp -s expected.txt calls.txt || fail "relative value: $(cat calls.txt)"

rm calls.txt
crlf "FileInDir = $GW/spool" >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' "./orlivan|1|$GW/spool.lst" "./orlivan|1|$GW/spoolx.pkt" >expected.txt
cmp -s expected.txt calls.txt || fail "absolute value: $(cat calls.txt)"

# When no name begins with the value, nothing is run.
rm calls.txt spool.lst spoolx.pkt
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
[ ! -e calls.txt ] || fail "a converter ran: $(cat calls.txt)"
