# A run killed at any of its steps leaves no incomplete .pkt file and adds no answer to
# puffer.prv before its packet is published; mid.dat holds the old value until the run has saved
# it, and the next run converts the whole buffer and answers once.
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message '' "ABS: erna@MEINEBOX.ZER" "BET: Ping" "EDA: 19960305060809S+1" \
        "EMP: Gate@f5.n240.z2.fidonet.org" "MID: 1@meinebox.zer"
    zc_message 'Erste\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Eins" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 2@meinebox.zer"
    # Refused and logged: the log is opened in the middle of the conversion.
    zc_message 'Zweite\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Zwei" "EDA: 19960305060809S+1" \
        "EMP: wer@nirgends.example" "MID: 3@meinebox.zer"
    zc_message 'Dritte\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Drei" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 4@meinebox.zer"
} > puffer.zer

# Every .pkt in fidoout must be a complete packet of both converted messages.
check_packets() {
    for packet in fidoout/*.pkt; do
        [ -e "$packet" ] || continue
        "$KESTRUNE_BIN/pktdump" "$packet" > dump.txt || fail "incomplete packet $packet"
        expect_in dump.txt "end of packet, 2 messages"
    done
}

# The answers in zcout/puffer.prv behind its old contents.
answers() {
    grep -c '^BET: Pong' zcout/puffer.prv || true
}

# POINT, the packets that the kill leaves (none, or the published one) and the answers.
for case in "after-open:.tmp none 0" "before-open:orlivan.log none 0" \
    "before-rename:.pkt none 0" "after-rename:.pkt 00000005.pkt 0" \
    "before-rename:mid.dat 00000005.pkt 1"; do
    set -- $case
    printf '\005\000\000\000' > mid.dat
    printf 'OLD\r\n' > zcout/puffer.prv
    rm -f fidoout/* orlivan.log
    killed_at "$1" "$KESTRUNE_BIN/orlivan" puffer.zer
    check_packets
    expected=$2
    [ "$expected" = none ] && expected=
    [ "$(packets)" = "$expected" ] || fail "killed at $1, packets: $(packets)"
    [ "$(hex_of mid.dat)" = 05000000 ] || fail "mid.dat after a kill at $1: $(hex_of mid.dat)"
    [ "$(head -n 1 zcout/puffer.prv)" = "$(printf 'OLD\r')" ] || fail "puffer.prv lost its start"
    [ "$(answers)" = "$3" ] || fail "killed at $1, answers: $(answers)"
done

printf 'OLD\r\n' > zcout/puffer.prv
rm -f fidoout/*
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ "$(packets)" = 00000005.pkt ] || fail "packets: $(packets)"
check_packets
[ "$(answers)" = 1 ] || fail "answers: $(answers)"
expect_in zcout/puffer.prv "MID: "
# One value for the answer's id, one for the packet.
[ "$(hex_of mid.dat)" = 07000000 ] || fail "mid.dat $(hex_of mid.dat)"
[ ! -e zcout/.puffer.prv.tmp ] || fail "the answers' temporary file is left"
