#!/bin/sh
# An output that cannot be created or written, or an input that cannot be read, ends Pellith at
# once with a message and exit code 1; what was written so far is kept.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway pellith

mkdir USER.TXT
run "$KESTRUNE_BIN/pellith"
expect_rc 1
expect_in out.txt 'Konvertiere NAMES.ZER -> USER.TXT'
expect_in out.txt 'Fehler: USER.TXT kann nicht angelegt werden!'
expect_not_in out.txt 'AREAS.ZER -> AREAS.TXT'
[ ! -e AREAS.TXT ] || fail "went on after the error"
rmdir USER.TXT

# A full disk (a file size limit of 2 blocks here) stops the run with a write error; the list it
# was replacing is kept as the backup, byte for byte.
cp NAMES.ZER names.keep
i=0
while [ $i -lt 200 ]; do crlf "NAME$i@BOX.ZER" "Name Number $i" 3 4 5; i=$((i + 1)); done >NAMES.ZER
printf 'OLD@BOX.ZER = Old Row\r\n' >USER.TXT
cp USER.TXT user.before
run sh -c 'ulimit -f 2 && exec "$0"' "$KESTRUNE_BIN/pellith"
expect_rc 1
expect_in out.txt 'Alte USER.TXT gesichert als USER.BAK'
expect_in out.txt 'Fehler beim Schreiben von USER.TXT!'
cmp -s user.before USER.BAK || fail "USER.BAK is not the old list"
expect_not_in out.txt 'AREAS.ZER -> AREAS.TXT'
mv names.keep NAMES.ZER
run "$KESTRUNE_BIN/pellith"
expect_rc 0
expect_in USER.TXT 'HANS.MUELLER@KNOTEN.ZER = Hans Mueller'
rm AREAS.TXT

if [ -e /proc/self/mem ]; then
    # Reading the start of a process's own address space fails with an I/O error.
    rm NAMES.ZER USER.TXT
    ln -s /proc/self/mem NAMES.ZER
    run "$KESTRUNE_BIN/pellith"
    expect_rc 1
    expect_in out.txt 'Fehler beim Lesen von NAMES.ZER!'
    [ -f USER.TXT ] || fail "USER.TXT was not kept"
    [ ! -e AREAS.TXT ] || fail "went on after the error"
else
    echo "no /proc/self/mem: read error not tried"
fi
