#!/bin/sh
# Dunmarr starts the converter once per plain file of the incoming directory, in byte order of
# the names, whatever the converter's exit code; directories, hidden files, pipes and sockets
# are never handed over.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

# Compares a file with the lines given, each ended with LF.
expect_lines() {
    file=$1
    shift
    printf '%s\n' "$@" >expected.txt
    cmp -s expected.txt "$file" || fail "$file differs: $(cat "$file" 2>/dev/null)"
}

: >spool/b.pkt
: >spool/noext
: >spool/.hidden
: >spool/readonly.pkt
chmod 444 spool/readonly.pkt
mkdir spool/subdir spool/.hiddendir
: >spool/subdir/inner.pkt
ln -s b.pkt spool/link-to-file
ln -s subdir spool/link-to-dir
ln -s missing spool/dangling
mkfifo spool/pipe
if command -v perl >/dev/null 2>&1; then
    perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
                      bind($s, pack_sockaddr_un($ARGV[0])) or die "bind: $!"' spool/socket
    [ -S spool/socket ] || fail "no socket was made"
else
    echo "perl missing: no socket in the incoming directory"
fi

run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
expect_lines calls.txt \
    './orlivan|1|spool/0A1B2C3D.PKT' \
    './orlivan|1|spool/b.pkt' \
    './orlivan|1|spool/link-to-file' \
    './orlivan|1|spool/noext' \
    './orlivan|1|spool/readonly.pkt'
[ ! -s out.txt ] || fail "unexpected output: $(cat out.txt)"

# The other direction, the argument in lower case, and further arguments ignored.
for argument in Z z; do
    rm calls.txt
    run "$KESTRUNE_BIN/dunmarr" "$argument" F extra
    expect_rc 0
    expect_lines calls.txt \
        './brisolt|1|spool/0A1B2C3D.PKT' \
        './brisolt|1|spool/b.pkt' \
        './brisolt|1|spool/link-to-file' \
        './brisolt|1|spool/noext' \
        './brisolt|1|spool/readonly.pkt'
done

rm calls.txt
run "$KESTRUNE_BIN/dunmarr" f
expect_rc 0
[ "$(wc -l <calls.txt)" = 5 ] || fail "f started $(wc -l <calls.txt) converters"
expect_in calls.txt './orlivan|1|spool/0A1B2C3D.PKT'

# Nothing is moved or deleted.
[ -f spool/0A1B2C3D.PKT ] && [ -f spool/b.pkt ] && [ -f spool/subdir/inner.pkt ] ||
    fail "files of the incoming directory are gone"

# An empty incoming directory runs nothing.
mkdir empty
crlf 'FileInDir = empty/' >KESTRUNE.CFG
rm calls.txt
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
[ ! -e calls.txt ] || fail "a converter ran for an empty directory"
[ ! -s out.txt ] || fail "unexpected output: $(cat out.txt)"
# A missing incoming directory is an error of the set-up: nothing is run, and the exit code is 3.
crlf 'FileInDir = missing/' >KESTRUNE.CFG
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 3
[ ! -e calls.txt ] || fail "a converter ran for a missing directory"
expect_in out.txt 'Verzeichnis missing/ kann nicht gelesen werden!'
