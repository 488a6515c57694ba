# A damaged header stops the run with 20; what came before it is in a properly ended packet.
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message 'Erste\r\n' "ABS: hugo@MEINEBOX.ZER" "EDA: 19960305060809S+1" \
        "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" "BET: eins"
    crlf "ABS: hugo@MEINEBOX.ZER" "KAPUTT" ""
    zc_message '' "ABS: hugo@MEINEBOX.ZER" "EDA: 19960305060809S+1" "MID: 3@meinebox.zer" \
        "EMP: /FIDO/FLEA_GER" "BET: drei"
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 20
expect_in orlivan.log "FEHLER: Pufferdatei defekt, die Datei wurde nicht vollst"
expect_in orlivan.log "Convertmail-Returnvalue: 20"
[ "$(hex_of mid.dat)" = "01000000" ] || fail "mid.dat $(hex_of mid.dat)"
"$KESTRUNE_BIN/pktdump" fidoout/00000000.pkt > dump.txt
expect_in dump.txt "end of packet, 1 messages"
expect_in dump.txt 'subject "eins"'
expect_not_in dump.txt "drei"
