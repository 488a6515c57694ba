# Only a plain file is converted: a FIFO (with or without a writer), a link to a device or a
# directory is refused like a missing buffer, at once, without a packet and with mid.dat as it
# was. pktdump refuses them too, and reads a packet of any size in little memory.
. "$(dirname "$0")/lib/common.sh"
make_gateway
printf '\007\000\000\000' > mid.dat

# Runs a program that must end within 20 seconds: within COMMAND...
within() {
    set +e
    timeout 20 "$@" > out.txt 2> err.txt
    rc=$?
    set -e
    [ "$rc" != 124 ] || fail "$* did not end"
}

refused() { # BUFFER
    within "$KESTRUNE_BIN/orlivan" "$1"
    expect_rc 22
    expect_in orlivan.log "Datei $1 nicht gefunden!"
    [ -z "$(ls fidoout)" ] || fail "a packet was created for $1"
    [ "$(hex_of mid.dat)" = 07000000 ] || fail "mid.dat after $1: $(hex_of mid.dat)"
}

mkfifo spool/fifo.zer
refused spool/fifo.zer
# A writer holds the FIFO open, with a whole buffer waiting in it.
exec 3<> spool/fifo.zer
zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Test" "EDA: 19960305060809S+1" \
    "EMP: /Z-NETZ/TEST" "MID: 1@meinebox.zer" >&3
refused spool/fifo.zer
exec 3>&-
ln -s /dev/zero spool/zero.zer
refused spool/zero.zer
mkdir spool/dir.zer
refused spool/dir.zer

for special in /dev/zero spool/fifo.zer spool/dir.zer; do
    within "$KESTRUNE_BIN/pktdump" "$special"
    expect_rc 1
    expect_in err.txt "pktdump: cannot read $special"
done

# A packet whose one message has a text of 64 MB without a line end.
command -v /usr/bin/time > /dev/null || fail "/usr/bin/time is not installed (Debian package time)"
{
    head -c 18 /dev/zero
    printf '\002\000'
    head -c 38 /dev/zero
    printf '\002\000\005\000\001\000\360\000\360\000\000\000\000\00005 Mar 96  07:08:09\000'
    printf 'Erna\000Hugo\000Gross\000'
    head -c 67108864 /dev/zero | tr '\0' 'x'
    printf '\000\000\000'
} > big.pkt
# The sanitizer build would keep freed memory in quarantine, which is no memory the program needs.
set +e
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=1 \
    /usr/bin/time -f %M -o rss.txt "$KESTRUNE_BIN/pktdump" big.pkt > dump.txt 2> err.txt
rc=$?
set -e
expect_rc 0
expect_in dump.txt "end of packet, 1 messages"
[ "$(wc -c < dump.txt)" -gt 67108864 ] || fail "the text was not shown whole"
[ "$(tail -n 1 rss.txt)" -lt 32768 ] || fail "pktdump used $(tail -n 1 rss.txt) KB for the packet"
