# A packet that Orlivan wrote and that comes back to the gateway is refused message by message
# as the gateway's own: exit 0, a log entry per message, no buffer, mid.dat saved.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

hugo="ABS: hugo@MEINEBOX.ZER (Hugo Hase)"
{
    zc_message 'Wer hat einen Floh?\r\n' "$hugo" "BET: Flohmarkt" "EDA: 19960305060809S+1" \
        "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" "EMP: /Z-NETZ/KESTRUNE/TEST"
    zc_message 'Hallo Nina\r\n' "$hugo" "BET: Netmail" "EDA: 19960305070809S+1" \
        "MID: 2@meinebox.zer" "EMP: nina@nachbar.zer"
    zc_message 'Hallo Erna\r\n' "$hugo" "BET: Netmail" "EDA: 19960305080809S+1" \
        "MID: 3@meinebox.zer" "EMP: Erna_Elch@f1.n240.z2.fidonet.org"
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
readdress_packet "fidoout/$(packets)" back.pkt
printf '\011\000\000\000' > mid.dat

run "$KESTRUNE_BIN/brisolt" back.pkt
expect_rc 0
[ -z "$(buffers)" ] || fail "published: $(ls zcout)"
[ "$(grep -c 'Grund: Nachricht stammt von diesem Gate!' brisolt.log)" = 4 ] ||
    fail "refusals: $(cat brisolt.log)"
[ "$(grep -c 'Nachricht wurde nicht konvertiert!' brisolt.log)" = 4 ] || fail "$(cat brisolt.log)"
expect_in brisolt.log "AREA: KESTRUNE.TEST"
expect_in brisolt.log "VON: Hugo Hase (2:240/5)"
[ "$(hex_of mid.dat)" = "0a000000" ] || fail "mid.dat $(hex_of mid.dat)"

# The same packet as it stands, addressed to the packet partner, is not for the gateway.
run "$KESTRUNE_BIN/brisolt" "fidoout/$(packets)"
expect_rc 25
expect_in brisolt.log "ist nicht an dieses Gate adressiert (2:240/1)!"
