# A buffer that cannot be written completely (a file size limit stands in for a full disk) ends
# the run with 23: neither .zco nor .zct of the run is left, mid.dat is unchanged, the log says
# why, and the packet is untouched. With the limit lifted the same packet converts.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

big=$(head -c 300000 /dev/zero | tr '\0' 'x')
{
    pkt_header 2:240/1 2:240/5 geheim
    for i in 1 2 3 4 5 6; do
        pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "Hugo Hase" "Erna Elch" "Teil $i" "$big"
    done
    pkt_end
} > big.pkt
cp big.pkt big.orig
printf '\007\000\000\000' > mid.dat

set +e
(ulimit -f 1000 && exec "$KESTRUNE_BIN/brisolt" big.pkt) > out.txt 2> err.txt
rc=$?
set -e
expect_rc 23
expect_in brisolt.log "Fehler beim Schreiben von zcout\\00000007.zco!"
[ -z "$(ls -A zcout)" ] || fail "left in zcout: $(ls -A zcout)"
[ "$(hex_of mid.dat)" = "07000000" ] || fail "mid.dat $(hex_of mid.dat)"
cmp -s big.pkt big.orig || fail "the packet changed"

run "$KESTRUNE_BIN/brisolt" big.pkt
expect_rc 0
[ "$(buffers)" = "00000007.zco" ] || fail "buffers: $(ls zcout)"
[ "$(hex_of mid.dat)" = "08000000" ] || fail "mid.dat $(hex_of mid.dat)"
[ "$(zc_show zcout/00000007.zco | grep -c '^== ')" = 6 ] || fail "not six messages"
