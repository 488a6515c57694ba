# A file in the spool that is plainly no ZConnect buffer (a Fido packet, a text, an archive, a
# NUL byte in the first line) is refused with 24 before anything is created: no packet, no
# counter value, puffer.prv as it was. The packet from 2:240/58 begins with ':' and holds
# LF-separated lines that read like ZConnect headers; none of them becomes a message. An empty
# file and a buffer damaged behind its first message are converted as before.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

forged_text='AREA:FLEA.GER\rABS: hugo@MEINEBOX.ZER (Hugo Hase)\nEMP: /FIDO/FLEA_GER\nEDA: 19960305060809S+1\nMID: 9@meinebox.zer\nBET: gefaelscht\nLEN: 3\n\nabc\r'
{
    pkt_header 2:240/58 2:240/5 geheim
    pkt_message 240/58 240/5 0 "05 Mar 96  07:08:09" "All" "Fritz Fido" "Echo" "$forged_text"
    pkt_end
} > spool/forged.pkt
{ pkt_header 2:240/1 2:240/5 geheim; pkt_end; } > spool/empty-packet.pkt
{ pkt_header 2:240/1 2:240/5 geheim; printf 'x\ny\n'; pkt_end; } > spool/lf-packet.pkt
printf 'Hallo Sysop,\r\ndie Liste folgt.\r\n' > spool/liste.txt
printf 'PK\003\004\024\000\000\000\010\000' > spool/archiv.zip
printf 'ABS: hugo\000@MEINEBOX.ZER\r\n' > spool/nul.zer
printf 'OLD' > zcout/puffer.prv
printf '\007\000\000\000' > mid.dat

for file in forged.pkt empty-packet.pkt lf-packet.pkt liste.txt archiv.zip nul.zer; do
    cp "spool/$file" before
    run "$KESTRUNE_BIN/orlivan" "spool/$file"
    expect_rc 24
    expect_in orlivan.log "Datei spool/$file ist kein ZConnect-Puffer!"
    [ -z "$(ls -A fidoout)" ] || fail "$file: left in fidoout: $(ls -A fidoout)"
    [ "$(ls -A zcout)" = puffer.prv ] || fail "$file: zcout holds $(ls -A zcout)"
    [ "$(cat zcout/puffer.prv)" = OLD ] || fail "$file: puffer.prv changed"
    [ "$(hex_of mid.dat)" = "07000000" ] || fail "$file: mid.dat $(hex_of mid.dat)"
    cmp -s before "spool/$file" || fail "$file was changed"
done
expect_not_in orlivan.log "gefaelscht"

# The same forged packet from the packet partner 2:240/58 is Brisolt's: its one message becomes
# one message to the board, the text with its lines as the body, never as headers.
printf 'PacketEMP = 2:240/58\r\n' >> KESTRUNE.CFG
run "$KESTRUNE_BIN/orlivan" spool/forged.pkt
expect_rc 24
run "$KESTRUNE_BIN/brisolt" spool/forged.pkt
expect_rc 0
zc_show "zcout/$(buffers)" > show.txt
[ "$(grep -c '^== ' show.txt)" = 1 ] || fail "not one message: $(cat show.txt)"
expect_in show.txt "ABS: Fritz_Fido@f58.n240.z2.fidonet.org (Fritz Fido)"
expect_in show.txt "EMP: /FIDO/FLEA_GER"
! grep -q '^BET: gefaelscht' show.txt || fail "a text line became a header"
! grep -q '^MID: 9@meinebox.zer' show.txt || fail "a text line became a header"
expect_in show.txt 'BODY ABS: hugo@MEINEBOX.ZER (Hugo Hase)\r\nEMP: /FIDO/FLEA_GER'


# An empty file is an empty buffer: converted, exit 0.
: > spool/leer.zer
run "$KESTRUNE_BIN/orlivan" spool/leer.zer
expect_rc 0
[ "$(packets | wc -l)" = 1 ] || fail "empty buffer: $(ls fidoout)"
expect_in out.txt "0 Nachrichten konvertiert, 0 nicht konvertiert."

# Damage behind the first message stops the run with 20 as before, the first message converted.
rm -f fidoout/*
{
    zc_message 'Erste\r\n' "ABS: hugo@MEINEBOX.ZER" "EDA: 19960305060809S+1" \
        "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" "BET: eins"
    crlf "ABS: hugo@MEINEBOX.ZER" "KAPUTT" ""
} > spool/kaputt.zer
run "$KESTRUNE_BIN/orlivan" spool/kaputt.zer
expect_rc 20
expect_in orlivan.log "Datei spool/kaputt.zer ist defekt."
expect_in out.txt "1 Nachrichten konvertiert, 0 nicht konvertiert."
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > dump.txt
expect_in dump.txt 'subject "eins"'
