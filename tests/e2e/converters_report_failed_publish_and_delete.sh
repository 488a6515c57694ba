# When the finished packet or buffer cannot get its final name, the run ends with 23, removes
# its temporary file and says so; when that removal fails too, both converters log it, and the
# next run sweeps the file left behind. A buffer without messages whose removal fails is logged.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: x" "EDA: 19960305060809S+1" \
    "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" > puffer.zer
{
    pkt_header 2:240/1 2:240/5 geheim
    pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "All" "Erna Elch" "Hallo" \
        "AREA:KESTRUNE.TEST\rText\r * Origin: Erna (2:240/7)\r"
    pkt_end
} > packet.pkt
{ pkt_header 2:240/1 2:240/5 geheim; pkt_end; } > empty.pkt
printf '\007\000\000\000' > mid.dat

expect_unchanged() {
    [ "$(hex_of mid.dat)" = "07000000" ] || fail "$1: mid.dat $(hex_of mid.dat)"
}

# Orlivan: the rename fails, the temporary packet goes.
failing KESTRUNE_FAIL_RENAME=.pkt "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 23
expect_in orlivan.log "Fehler beim Schreiben von fidoout\\00000007.pkt!"
[ -z "$(ls -A fidoout)" ] || fail "left in fidoout: $(ls -A fidoout)"
expect_unchanged "failed rename"

# Orlivan: the rename and the removal fail; the next run sweeps the temporary packet.
failing KESTRUNE_FAIL_RENAME=.pkt KESTRUNE_FAIL_UNLINK=.tmp "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 23
expect_in orlivan.log "Datei fidoout\\00000007.tmp konnte nicht gel"
[ "$(ls fidoout)" = 00000007.tmp ] || fail "fidoout holds: $(ls -A fidoout)"
expect_unchanged "failed delete"
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
expect_in orlivan.log "Alte tempor"
[ "$(ls fidoout)" = 00000007.pkt ] || fail "fidoout holds: $(ls -A fidoout)"
printf '\007\000\000\000' > mid.dat

# Brisolt: the same two failures.
failing KESTRUNE_FAIL_RENAME=.zco "$KESTRUNE_BIN/brisolt" packet.pkt
expect_rc 23
expect_in brisolt.log "Fehler beim Schreiben von zcout\\00000007.zco!"
[ "$(ls -A zcout)" = puffer.prv ] || fail "left in zcout: $(ls -A zcout)"
expect_unchanged "failed rename"
failing KESTRUNE_FAIL_RENAME=.zco KESTRUNE_FAIL_UNLINK=.zct "$KESTRUNE_BIN/brisolt" packet.pkt
expect_rc 23
expect_in brisolt.log "Datei zcout\\00000007.zct konnte nicht gel"
[ "$(ls zcout | grep -v puffer.prv)" = 00000007.zct ] || fail "zcout holds: $(ls -A zcout)"
expect_unchanged "failed delete"

# Brisolt: a packet without messages publishes nothing; the failed removal is said, exit 0.
failing KESTRUNE_FAIL_UNLINK=.zct "$KESTRUNE_BIN/brisolt" empty.pkt
expect_rc 0
expect_in brisolt.log "Datei zcout\\00000008.zct konnte nicht gel"
expect_in brisolt.log "Datei zcout\\00000007.zct konnte nicht gel"
run "$KESTRUNE_BIN/brisolt" packet.pkt
expect_rc 0
[ -z "$(ls zcout | grep -i '\.zct$')" ] || fail "zcout holds: $(ls -A zcout)"
[ "$(ls zcout | grep -ci '\.zco$')" = 1 ] || fail "zcout holds: $(ls -A zcout)"
