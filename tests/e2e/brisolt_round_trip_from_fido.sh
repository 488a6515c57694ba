# Fido -> Brisolt -> ZConnect -> Orlivan -> Fido: Orlivan, given Brisolt's buffer, writes the
# same area tags, to-names, subjects, MSGID and REPLY texts, date texts and bodies; a netmail to
# a remapped node goes back to the same name and node.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway
export LC_ALL=C

{
    pkt_header 2:240/1 2:240/5 geheim
    pkt_message 240/1 240/5 0 "05 Mar 96  07:08:09" "Karl" "Erna Elch" "Flohmarkt" \
        'AREA:KESTRUNE.TEST\r\001MSGID: 2:240/7 1a2b3c4d\r\001REPLY: 2:240/7 01020304\r\001PID: Leser 1\rWer hat einen Floh?\r\rErna\r--- Tosser\r * Origin: Ernas BBS (2:240/7)\rSEEN-BY: 240/1 5\r\001PATH: 240/7 1\r'
    pkt_message 240/1 240/5 0 "Tue 16 Jul 96 09:10" "All" "Paul" "Andere Id" \
        'AREA:KESTRUNE.TEST\r\001MSGID: <abc@zbox.zer> 12345678\r\001TZUTC: 0200\rText\r * Origin: P (2:240/7.1)\r'
    pkt_message 240/7 240/7 1 "05 Mar 96  08:00:00" "Nina Nachbar" "Erna Elch" "Netmail" \
        '\001MSGID: 2:240/7 00000042\rHallo Nina\r'
    pkt_end
} > fido.pkt
run "$KESTRUNE_BIN/brisolt" fido.pkt
expect_rc 0
[ ! -e brisolt.log ] || fail "brisolt logged: $(cat brisolt.log)"

run "$KESTRUNE_BIN/orlivan" "zcout/$(buffers)"
expect_rc 0
[ ! -e orlivan.log ] || fail "orlivan logged: $(cat orlivan.log)"
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > dump.txt
expect_in dump.txt "end of packet, 3 messages"

# The messages of the dump, each from its "message N" line to the next.
message() {
    awk -v n="message $1" '/^message / { on = ($0 == n) } on' dump.txt
}
expect_message() {
    message "$1" > "message$1.txt"
    shift_number=$1
    shift
    for line in "$@"; do
        grep -F -x -q -- "$line" "message$shift_number.txt" ||
            fail "message $shift_number lacks '$line': $(cat "message$shift_number.txt")"
    done
}
expect_message 1 '  to   240/1 "Karl"' '  subject "Flohmarkt"' '  area KESTRUNE.TEST' \
    '  attribute 0000, date "05 Mar 96  07:08:09"' '  ^AMSGID: 2:240/7 1a2b3c4d' \
    '  ^AREPLY: 2:240/7 01020304' '  | Wer hat einen Floh?' '  | ' '  | Erna'
expect_message 2 '  to   240/1 "All"' '  subject "Andere Id"' \
    '  attribute 0000, date "16 Jul 96  09:10:00"' '  | Text'
grep -E -q '^  \^AMSGID: <abc@zbox.zer> [0-9a-f]{8}$' message2.txt ||
    fail "message 2: $(cat message2.txt)"
expect_message 3 '  to   240/7 "Nina Nachbar"' '  subject "Netmail"' \
    '  attribute 0001, date "05 Mar 96  08:00:00"' '  ^AMSGID: 2:240/7 00000042' '  | Hallo Nina'
