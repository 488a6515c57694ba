# A buffer ending inside a header, or a LEN pointing past the end, is the normal end (exit 0).
. "$(dirname "$0")/lib/common.sh"
make_gateway

{
    printf 'ABS: hugo@MEINEBOX.ZER\r\nEDA: 19960305060809S+1\r\nMID: 1@meinebox.zer\r\n'
    printf 'EMP: /FIDO/FLEA_GER\r\nBET: eins\r\nLEN: 7\r\n\r\nErste\r\n'
    printf 'ABS: hugo@MEINEBOX.ZER\r\nEDA: 1996'
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
expect_not_in orlivan.log "FEHLER"

printf 'Flags = splitting\r\n' >> KESTRUNE.CFG
{
    printf 'ABS: hugo@MEINEBOX.ZER\r\nEDA: 19960305060809S+1\r\nMID: 1@meinebox.zer\r\n'
    printf 'EMP: /FIDO/FLEA_GER\r\nEMP: /FIDO/ZWEI\r\nBET: eins\r\nLEN: 4000000000\r\n\r\nkurz\r\n'
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
"$KESTRUNE_BIN/pktdump" fidoout/00000001.pkt > dump.txt
expect_in dump.txt "end of packet, 2 messages"
expect_in dump.txt "| kurz"
