# Replies, the round trip that real mail takes: a Fido reply to Orlivan's message refers to the
# ZConnect original, a ZConnect reply to Brisolt's message refers to the Fido original, netmail
# to the names that Orlivan gives ZConnect senders reaches them, a ZConnect reply to Brisolt's
# sender reaches the Fido sender, and a reply in the board goes into the same area.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway
export LC_ALL=C

# --- ZConnect first: Orlivan's packet, then Fido replies to it --------------------------------
{
    zc_message 'Frage\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Frage" \
        "EDA: 19960305060809S+1" "MID: 7@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST"
    zc_message 'Frage\r\n' "ABS: erna@MEINEBOX.ZER" "BET: Frage" "EDA: 19960305060809S+1" \
        "MID: 8@meinebox.zer" "EMP: Karl_Kurz@f1.n240.z2.fidonet.org"
    zc_message 'Frage\r\n' "ABS: otto@FREMDBOX.ZER" "BET: Frage" "EDA: 19960305060809S+1" \
        "MID: 9@fremdbox.zer" "EMP: Karl_Kurz@f1.n240.z2.fidonet.org"
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > orlivan.txt
msgid=$(sed -n 's/^  ^AMSGID: //p' orlivan.txt | head -n 1)
expect_in orlivan.txt '  from 240/5 "otto%FREMDBOX"'
replyaddr=$(sed -n 's/^  ^AREPLYADDR: //p' orlivan.txt | sed -n 3p)
[ "$replyaddr" = "otto@fremdbox.zer" ] || fail "REPLYADDR $replyaddr"

{
    pkt_header 2:240/1 2:240/5 geheim
    pkt_message 240/1 240/5 0 "05 Mar 96  09:00:00" "Hugo Hase" "Karl Kurz" "Re: Frage" \
        "AREA:KESTRUNE.TEST\r\001MSGID: 2:240/1 00000001\r\001REPLY: $msgid\rAntwort\r"
    pkt_message 240/1 240/5 0 "05 Mar 96  09:00:00" "Hugo Hase" "Karl Kurz" "Re: Frage" \
        'Antwort an den Eintrag der Userliste\r'
    pkt_message 240/1 240/5 0 "05 Mar 96  09:00:00" "erna" "Karl Kurz" "Re: Frage" \
        'Antwort an eine Userin der Box\r'
    pkt_message 240/1 240/5 0 "05 Mar 96  09:00:00" "otto%FREMDBOX" "Karl Kurz" "Re: Frage" \
        'Antwort an einen anderen Z-Netz-User\r'
    pkt_message 240/1 240/5 0 "05 Mar 96  09:00:00" "UUCP" "Karl Kurz" "Re: Frage" \
        "To: $replyaddr\r\rAntwort nach FSC-0035\r"
    pkt_end
} > replies.pkt
run "$KESTRUNE_BIN/brisolt" replies.pkt
expect_rc 0
[ ! -e brisolt.log ] || fail "brisolt logged: $(cat brisolt.log)"
zc_show "zcout/$(buffers)" > replies.txt
[ "$(zc_field replies.txt 1 BEZ)" = "7@meinebox.zer" ] || fail "BEZ $(zc_field replies.txt 1 BEZ)"
[ "$(zc_field replies.txt 1 EMP)" = "/Z-NETZ/KESTRUNE/TEST" ] || fail "$(cat replies.txt)"
[ "$(zc_field replies.txt 2 EMP)" = "hugo@MEINEBOX.ZER" ] || fail "$(cat replies.txt)"
[ "$(zc_field replies.txt 3 EMP)" = "erna@MEINEBOX.ZER" ] || fail "$(cat replies.txt)"
[ "$(zc_field replies.txt 4 EMP)" = "otto@FREMDBOX.zer.sub.org" ] || fail "$(cat replies.txt)"
[ "$(zc_field replies.txt 5 EMP)" = "otto@fremdbox.zer" ] || fail "$(cat replies.txt)"
expect_in replies.txt 'BODY Antwort nach FSC-0035\r\n'

# --- Fido first: Brisolt's buffer, then ZConnect replies to it --------------------------------
rm -f zcout/*.zco fidoout/*
{
    pkt_header 2:240/1 2:240/5 geheim
    pkt_message 240/1 240/5 0 "05 Mar 96  07:08:09" "All" "Erna Elch" "Frage" \
        'AREA:KESTRUNE.TEST\r\001MSGID: 2:240/1 1a2b3c4d\rFrage\r * Origin: Erna (2:240/1)\r'
    pkt_end
} > fido.pkt
run "$KESTRUNE_BIN/brisolt" fido.pkt
expect_rc 0
zc_show "zcout/$(buffers)" > fido.txt
mid=$(zc_field fido.txt 1 MID)
abs=$(zc_field fido.txt 1 ABS)
board=$(zc_field fido.txt 1 EMP)
{
    zc_message 'Antwort im Brett\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Re: Frage" \
        "EDA: 19960305080809S+1" "MID: 10@meinebox.zer" "BEZ: $mid" "EMP: $board"
    zc_message 'Antwort per PM\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Re: Frage" \
        "EDA: 19960305080809S+1" "MID: 11@meinebox.zer" "BEZ: $mid" "EMP: $abs"
} > antwort.zer
run "$KESTRUNE_BIN/orlivan" antwort.zer
expect_rc 0
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > antwort.txt
expect_in antwort.txt "  area KESTRUNE.TEST"
[ "$(grep -c -F '  ^AREPLY: 2:240/1 1a2b3c4d' antwort.txt)" = 2 ] || fail "$(cat antwort.txt)"
expect_in antwort.txt '  to   240/1 "Erna Elch"'
