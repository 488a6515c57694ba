# A run killed at any of its steps leaves no incomplete .pkt file, mid.dat holds the old value
# until the run has saved it, and the next run converts the whole buffer.
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message 'Erste\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Eins" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 1@meinebox.zer"
    # Refused and logged: the log is opened in the middle of the conversion.
    zc_message 'Zweite\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Zwei" "EDA: 19960305060809S+1" \
        "EMP: wer@nirgends.example" "MID: 2@meinebox.zer"
    zc_message 'Dritte\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Drei" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 3@meinebox.zer"
} > puffer.zer

# Every .pkt in fidoout must be a complete packet of both converted messages.
check_packets() {
    for packet in fidoout/*.pkt; do
        [ -e "$packet" ] || continue
        "$KESTRUNE_BIN/pktdump" "$packet" > dump.txt || fail "incomplete packet $packet"
        expect_in dump.txt "end of packet, 2 messages"
    done
}

# POINT, then the packets that the kill leaves: none, or the published one.
for case in "after-open:.tmp none" "before-open:orlivan.log none" "before-rename:.pkt none" \
    "after-rename:.pkt 00000005.pkt" "before-rename:mid.dat 00000005.pkt"; do
    set -- $case
    printf '\005\000\000\000' > mid.dat
    rm -f fidoout/* orlivan.log
    killed_at "$1" "$KESTRUNE_BIN/orlivan" puffer.zer
    check_packets
    expected=$2
    [ "$expected" = none ] && expected=
    [ "$(packets)" = "$expected" ] || fail "killed at $1, packets: $(packets)"
    [ "$(hex_of mid.dat)" = 05000000 ] || fail "mid.dat after a kill at $1: $(hex_of mid.dat)"
done

rm -f fidoout/*
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ "$(packets)" = 00000005.pkt ] || fail "packets: $(packets)"
check_packets
[ "$(hex_of mid.dat)" = 06000000 ] || fail "mid.dat $(hex_of mid.dat)"
