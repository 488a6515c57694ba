# The packet of a small buffer, byte for byte: header in both layouts, message headers, kludge
# lines in their order, AREA line, tear line, origin, SEEN-BY and the end marker.
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Hallo" \
        "EDA: 19960305060809S+1" "EMP: /FIDO/FLEA_GER" "MID: 1@meinebox.zer"
    zc_message 'NM' "ABS: hugo@MEINEBOX.ZER" "BET: Netz" "EDA: 19960305060809S+1" \
        "EMP: Erna@p3.f1.n100.z1.fidonet.org" "MID: 2@meinebox.zer"
} > puffer.zer

# Offsets 0-39: nodes, no date, type 2, nets, password, zones, auxiliary net.
common_header='\005\000\001\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\002\000'
common_header="$common_header"'\360\000\360\000\000\000geheim\000\000\002\000\002\000\000\000'
normal_tail='\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000'
extended_tail='\000\001\000\012\001\000\002\000\002\000\000\000\000\000\000\000\000\000'
messages='\002\000\005\000\001\000\360\000\360\000\000\000\000\00005 Mar 96  07:08:09\000'
messages="$messages"'All\000Hugo Hase\000Hallo\000AREA:FLEA.GER\r'
messages="$messages"'\001MSGID: <1@meinebox.zer> 608d25b4\r\001ORIGID: <1@meinebox.zer>\r'
messages="$messages"'\001PID: ORLIVAN 29.04.1996\r\001REPLYTO: 2:240/5 Hugo Hase\r'
messages="$messages"'\001REPLYADDR: hugo@meinebox.zer\rText\r\n'
messages="$messages"'\r--- ORLIVAN\r * Origin: Kestrune Testgate (2:240/5)\rSEEN-BY: 240/5\r\000'
messages="$messages"'\002\000\005\000\001\000\360\000\144\000\001\000\000\00005 Mar 96  07:08:09\000'
messages="$messages"'Erna\000Hugo Hase\000Netz\000\001TOPT 3\r\001INTL 1:100/1 2:240/5\r'
messages="$messages"'\001MSGID: <2@meinebox.zer> 7432098d\r\001ORIGID: <2@meinebox.zer>\r'
messages="$messages"'\001PID: ORLIVAN 29.04.1996\r\001REPLYTO: 2:240/5 Hugo Hase\r'
messages="$messages"'\001REPLYADDR: hugo@meinebox.zer\rNM\000'
end='\000\000'

run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
printf "$common_header$normal_tail$messages$end" > expected.pkt
cmp expected.pkt fidoout/00000000.pkt || fail "normal packet differs"

printf 'Flags = SpecialPacket\r\n' >> KESTRUNE.CFG
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
printf "$common_header$extended_tail$messages$end" > expected.pkt
cmp expected.pkt fidoout/00000001.pkt || fail "extended packet differs"
