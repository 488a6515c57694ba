# A packet or reply buffer that cannot be written completely ends the run with 23 and keeps
# nothing of it: no packet, the reply buffer as it was, mid.dat unchanged, the buffer untouched.
. "$(dirname "$0")/lib/common.sh"
make_gateway
printf 'Flags = Splitting\r\n' >> KESTRUNE.CFG

big_body=$(head -c 200000 /dev/zero | tr '\0' 'x')
ping_gate() {
    zc_message '' "ABS: erna@MEINEBOX.ZER" "BET: Ping" "EDA: 19960305060809S+1" \
        "EMP: Gate@f5.n240.z2.fidonet.org" "MID: 1@meinebox.zer"
}
{
    ping_gate
    zc_message "$big_body" "ABS: hugo@MEINEBOX.ZER" "BET: Gross" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 2@meinebox.zer"
} > puffer.zer
cp puffer.zer puffer.orig
printf 'OLD' > zcout/puffer.prv
printf '\007\000\000\000' > mid.dat

# Runs Orlivan on puffer.zer with a file size limit of 100 blocks (at most 100 KB).
run_limited() {
    set +e
    (ulimit -f 100 && exec "$KESTRUNE_BIN/orlivan" puffer.zer) > out.txt 2> err.txt
    rc=$?
    set -e
}

# The packet outgrows the limit.
run_limited
expect_rc 23
expect_in orlivan.log "Fehler beim Schreiben von fidoout\\00000007.pkt!"
[ -z "$(ls -A fidoout)" ] || fail "left in fidoout: $(ls -A fidoout)"
[ "$(cat zcout/puffer.prv)" = "OLD" ] || fail "reply buffer changed"
[ ! -e zcout/.puffer.prv.tmp ] || fail "the answers' temporary file is left"
[ "$(hex_of mid.dat)" = "07000000" ] || fail "mid.dat $(hex_of mid.dat)"
cmp puffer.zer puffer.orig || fail "buffer changed"

# A reply buffer beyond the limit cannot take the answer.
head -c 110000 /dev/zero > zcout/puffer.prv
ping_gate > puffer.zer
run_limited
expect_rc 23
expect_in orlivan.log "Fehler beim Schreiben von zcout\\puffer.prv!"
[ "$(wc -c < zcout/puffer.prv)" -eq 110000 ] || fail "reply buffer size changed"
[ ! -e zcout/.puffer.prv.tmp ] || fail "the answers' temporary file is left"
[ -z "$(ls -A fidoout)" ] || fail "left in fidoout: $(ls -A fidoout)"
[ "$(hex_of mid.dat)" = "07000000" ] || fail "mid.dat $(hex_of mid.dat)"

# With the limit lifted the same buffer converts.
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ "$(hex_of mid.dat)" = "09000000" ] || fail "mid.dat $(hex_of mid.dat)"
