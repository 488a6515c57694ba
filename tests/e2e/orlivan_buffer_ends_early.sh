# A buffer ending inside a header, or a LEN pointing past the end, is the normal end (exit 0).
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    zc_message 'Erste\r\n' "ABS: hugo@MEINEBOX.ZER" "EDA: 19960305060809S+1" \
        "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" "BET: eins"
    printf 'ABS: hugo@MEINEBOX.ZER\r\nEDA: 1996'
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
expect_not_in orlivan.log "FEHLER"

printf 'Flags = splitting\r\n' >> KESTRUNE.CFG
# A LEN far beyond the end: written by hand, since zc_message gives the body's own length.
crlf "ABS: hugo@MEINEBOX.ZER" "EDA: 19960305060809S+1" "MID: 1@meinebox.zer" \
    "EMP: /FIDO/FLEA_GER" "EMP: /FIDO/ZWEI" "BET: eins" "LEN: 4000000000" "" > puffer.zer
printf 'kurz\r\n' >> puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
"$KESTRUNE_BIN/pktdump" fidoout/00000001.pkt > dump.txt
expect_in dump.txt "end of packet, 2 messages"
expect_in dump.txt "| kurz"
