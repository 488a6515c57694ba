#!/bin/sh
# The converter is taken from the current directory, else from beside Dunmarr's executable,
# under its own name or its DOS name in any letter case; never from PATH. A converter that
# cannot be started is reported, its file stays, the next file is taken, and Dunmarr ends with 1.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

: >spool/second.pkt
mkdir prog pathdir
# A copy of Dunmarr, so that nothing else lies beside its executable.
cp "$KESTRUNE_BIN/dunmarr" prog/dunmarr
mv orlivan stub
rm brisolt

# Runs the copy with F and compares the converter records with the program given.
expect_started_by() {
    rm -f calls.txt
    run "$GW/prog/dunmarr" F
    expect_rc 0
    printf '%s\n' "$1|1|spool/0A1B2C3D.PKT" "$1|1|spool/second.pkt" >expected.txt
    cmp -s expected.txt calls.txt || fail "expected $1: $(cat calls.txt 2>/dev/null)"
    [ ! -s out.txt ] || fail "unexpected output: $(cat out.txt)"
}

# Beside the executable, under the DOS name in another letter case.
cp stub prog/Orlivan.Exe
expect_started_by "$GW/prog/Orlivan.Exe"
# The own name comes before the DOS name.
cp stub prog/orlivan
expect_started_by "$GW/prog/orlivan"
# The current directory comes first; a directory of the name is passed over.
mkdir ORLIVAN.EXE
expect_started_by "$GW/prog/orlivan"
rmdir ORLIVAN.EXE
cp stub orlivan.exe
expect_started_by "./orlivan.exe"
cp stub ORLIVAN
expect_started_by "./ORLIVAN"

# Never from PATH: every file is reported as not started.
rm orlivan.exe ORLIVAN prog/orlivan prog/Orlivan.Exe calls.txt
cp stub pathdir/orlivan
cp stub pathdir/ORLIVAN.EXE
saved_path=$PATH
PATH="$GW/pathdir:$PATH"
export PATH
run "$GW/prog/dunmarr" F
PATH=$saved_path
expect_rc 1
[ ! -e calls.txt ] || fail "a converter from PATH ran: $(cat calls.txt)"
printf '%s\n' 'Konverter orlivan konnte nicht gestartet werden!' \
    'Datei spool/0A1B2C3D.PKT bleibt im Spool (Konverter nicht gestartet).' \
    'Konverter orlivan konnte nicht gestartet werden!' \
    'Datei spool/second.pkt bleibt im Spool (Konverter nicht gestartet).' >expected.txt
cmp -s expected.txt out.txt || fail "output differs: $(cat out.txt)"

# A program that cannot be run is named with its path, once per file.
printf 'not a program\n' >orlivan
chmod 644 orlivan
run "$GW/prog/dunmarr" F
expect_rc 1
printf '%s\n' 'Konverter ./orlivan konnte nicht gestartet werden!' \
    'Datei spool/0A1B2C3D.PKT bleibt im Spool (Konverter nicht gestartet).' \
    'Konverter ./orlivan konnte nicht gestartet werden!' \
    'Datei spool/second.pkt bleibt im Spool (Konverter nicht gestartet).' >expected.txt
cmp -s expected.txt out.txt || fail "output differs: $(cat out.txt)"

# Without any files nothing is looked up and nothing is said.
rm spool/*
run "$GW/prog/dunmarr" F
expect_rc 0
[ ! -s out.txt ] || fail "unexpected output: $(cat out.txt)"
