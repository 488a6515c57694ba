# Gate commands are answered in zcout/puffer.prv, byte for byte, after what it held already.
. "$(dirname "$0")/lib/common.sh"
make_gateway

gate() {
    zc_message 'xyz' "ABS: erna@MEINEBOX.ZER (Erna)" "BET: $1" "EDA: 19960305060809S+1" \
        "EMP: Gate@f5.n240.z2.fidonet.org" "MID: $2@meinebox.zer"
}
{ gate Ping 1; gate areas 2; gate USER 3; gate 'Ping ' 4; } > puffer.zer
printf 'OLD' > zcout/puffer.prv
printf '\051\000\000\000' > mid.dat

run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
"$KESTRUNE_BIN/pktdump" fidoout/00000029.pkt > dump.txt
expect_in dump.txt "end of packet, 0 messages"
expect_in orlivan.log 'Warnung: Unbekanntes Gatekommando "Ping "!'

# The answers' MID holds the time of the run; take it from the file, check everything else.
# EDA is in UTC with the zone of Europe/Berlin: W+1 in winter, S+2 in summer.
sed 's/^EDA: [0-9]\{14\}[SW]+[12]\r$/EDA: *\r/; s/^MID: [0-9]*\./MID: T./' zcout/puffer.prv > got.prv
answer() { # SUBJECT BEZ FILE LEN MID-COUNTER BODY
    crlf "ABS: gate@testgate" "BET: $1" "BEZ: $2@meinebox.zer" "EDA: *" \
        "EMP: erna@MEINEBOX.ZER (Erna)"
    [ -z "$3" ] || crlf "FILE: $3"
    crlf "GATE: FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]" "LEN: $4" "MID: T.$5@testgate" \
        "ROT: testgate" ""
    printf '%b' "$6"
}
{
    printf 'OLD'
    answer Pong 1 '' 24 42 'ORLIVAN vom 29.04.1996\r\n'
    answer AREA-Liste 2 AREAS.TXT 66 43 \
        'FLEA.GER = /FIDO/FLEA_GER\r\nKESTRUNE.TEST = /Z-NETZ/KESTRUNE/TEST\r\n'
    answer USER-Liste 3 USER.TXT 31 44 'hugo@MEINEBOX.ZER = Hugo Hase\r\n'
    answer 'Kommando unbekannt' 4 '' 18 45 'Kommando unbekannt'
} > expected.prv
cmp expected.prv got.prv || { diff expected.prv got.prv | cat -A >&2; fail "answers differ"; }
[ "$(hex_of mid.dat)" = "2e000000" ] || fail "mid.dat $(hex_of mid.dat)"

# An empty area list gives an empty body with LEN 0.
: > AREAS.TXT
gate AREAS 5 > puffer.zer
: > zcout/puffer.prv
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
expect_in zcout/puffer.prv "$(printf 'LEN: 0\r')"
[ "$(tail -c 4 zcout/puffer.prv | od -An -tx1 | tr -d ' \n')" = "0d0a0d0a" ] || fail "body not empty"
