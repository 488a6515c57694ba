# The packet of a small buffer, byte for byte: header in both layouts with the local time of its
# creation, message headers, kludge lines in their order (TZUTC with the EDA's zone), AREA line,
# tear line, origin, SEEN-BY, PATH and the end marker.
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Hallo" \
        "EDA: 19960305060809S+1" "EMP: /FIDO/FLEA_GER" "MID: 1@meinebox.zer"
    zc_message 'NM' "ABS: hugo@MEINEBOX.ZER" "BET: Netz" "EDA: 19960305060809S+1" \
        "EMP: Erna@p3.f1.n100.z1.fidonet.org" "MID: 2@meinebox.zer"
} > puffer.zer

# Offsets 0-39: nodes, the date (checked apart, left zero here), type 2, nets, password, zones, auxiliary net.
common_header='\005\000\001\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\002\000'
common_header="$common_header"'\360\000\360\000\000\000geheim\000\000\002\000\002\000\000\000'
normal_tail='\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000'
extended_tail='\000\001\000\012\001\000\002\000\002\000\000\000\000\000\000\000\000\000'
messages='\002\000\005\000\001\000\360\000\360\000\000\000\000\00005 Mar 96  07:08:09\000'
messages="$messages"'All\000Hugo Hase\000Hallo\000AREA:FLEA.GER\r'
messages="$messages"'\001MSGID: <1@meinebox.zer> 608d25b4\r\001ORIGID: <1@meinebox.zer>\r'
messages="$messages"'\001PID: ORLIVAN 29.04.1996\r\001TZUTC: 0100\r\001REPLYTO: 2:240/5 Hugo Hase\r'
messages="$messages"'\001REPLYADDR: hugo@meinebox.zer\rText\r\n'
messages="$messages"'\r--- ORLIVAN\r * Origin: Kestrune Testgate (2:240/5)\rSEEN-BY: 240/5\r'
messages="$messages"'\001PATH: 240/5\r\000'
messages="$messages"'\002\000\005\000\001\000\360\000\144\000\001\000\000\00005 Mar 96  07:08:09\000'
messages="$messages"'Erna\000Hugo Hase\000Netz\000\001TOPT 3\r\001INTL 1:100/1 2:240/5\r'
messages="$messages"'\001MSGID: <2@meinebox.zer> 7432098d\r\001ORIGID: <2@meinebox.zer>\r'
messages="$messages"'\001PID: ORLIVAN 29.04.1996\r\001TZUTC: 0100\r\001REPLYTO: 2:240/5 Hugo Hase\r'
messages="$messages"'\001REPLYADDR: hugo@meinebox.zer\rNM\000'
end='\000\000'

# Fails unless the header's date (offsets 4-15: year, month from 0, day, hour, minute, second,
# local time) lies between the two times and pktdump shows it, then zeroes it: check_packet_date PACKET BEFORE AFTER
check_packet_date() {
    set -- "$1" "$2" "$3" $(od -An -v -tu2 -j 4 -N 12 "$1")
    shown=$(printf '%04d-%02d-%02d %02d:%02d:%02d' "$4" $(($5 + 1)) "$6" "$7" "$8" "$9")
    created=$(date -d "$shown" +%s) || fail "no date in the header: $shown"
    [ "$created" -ge "$2" ] && [ "$created" -le "$3" ] ||
        fail "packet dated $shown, made between $(date -d "@$2") and $(date -d "@$3")"
    "$KESTRUNE_BIN/pktdump" "$1" > dump.txt
    expect_in dump.txt "date $shown"
    printf '\000\000\000\000\000\000\000\000\000\000\000\000' |
        dd of="$1" bs=1 seek=4 conv=notrunc 2> /dev/null
}

before=$(date +%s)
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
check_packet_date fidoout/00000000.pkt "$before" "$(date +%s)"
printf "$common_header$normal_tail$messages$end" > expected.pkt
cmp expected.pkt fidoout/00000000.pkt || fail "normal packet differs"

printf 'Flags = SpecialPacket\r\n' >> KESTRUNE.CFG
before=$(date +%s)
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
check_packet_date fidoout/00000001.pkt "$before" "$(date +%s)"
printf "$common_header$extended_tail$messages$end" > expected.pkt
cmp expected.pkt fidoout/00000001.pkt || fail "extended packet differs"
