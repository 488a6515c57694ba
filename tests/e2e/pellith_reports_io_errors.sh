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

if [ -c /dev/full ]; then
    ln -s /dev/full AREAS.TXT
    run "$KESTRUNE_BIN/pellith"
    expect_rc 1
    expect_in out.txt 'Fehler beim Schreiben von AREAS.TXT!'
    expect_in USER.TXT 'HANS.MUELLER@KNOTEN.ZER = Hans Mueller'
    rm AREAS.TXT
else
    echo "no /dev/full: write error not tried"
fi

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
