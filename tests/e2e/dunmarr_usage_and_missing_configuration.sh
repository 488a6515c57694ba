#!/bin/sh
# Without a usable FILEINDIR Dunmarr says so and runs nothing, before it looks at its argument;
# an argument other than Z or F gives the usage text. Without the configuration the exit code
# is 3, so that cron and systemd can alert; the usage text ends with 0.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

expect_output() {
    printf '%s\n' "$@" >expected.txt
    cmp -s expected.txt out.txt || fail "output differs: $(cat out.txt)"
}

missing='KESTRUNE.CFG nicht im aktuellem Verzeichnis'
cp KESTRUNE.CFG good.cfg

rm KESTRUNE.CFG
for argument in F X; do
    run "$KESTRUNE_BIN/dunmarr" "$argument"
    expect_rc 3
    expect_output "$missing"
done
run "$KESTRUNE_BIN/dunmarr"
expect_rc 3
expect_output "$missing"

# No FILEINDIR line, an empty value, only a colon as separator, a directory of that name.
for contents in 'KestruneName = 2:240/5' 'FileInDir =    ' 'FileInDir: spool\'; do
    crlf "$contents" >KESTRUNE.CFG
    run "$KESTRUNE_BIN/dunmarr" F
    expect_rc 3
    expect_output "$missing"
done
: >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 3
expect_output "$missing"
rm KESTRUNE.CFG
mkdir KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 3
expect_output "$missing"
rmdir KESTRUNE.CFG

cp good.cfg KESTRUNE.CFG
for argument in '' ZF -Z -F /F X ZZ 'F '; do
    run "$KESTRUNE_BIN/dunmarr" "$argument"
    expect_rc 0
    expect_output 'Aufruf: DUNMARR.EXE [Z,F]' '' \
        '        DUNMARR.EXE Z - von Fido nach ZConnect' \
        '        DUNMARR.EXE F - von ZConnect nach Fido'
done
run "$KESTRUNE_BIN/dunmarr"
expect_rc 0
expect_in out.txt 'Aufruf: DUNMARR.EXE [Z,F]'
[ ! -e calls.txt ] || fail "a converter ran: $(cat calls.txt)"
