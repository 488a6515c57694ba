# Packet names follow the counter in mid.dat and skip names that are taken; a temporary packet
# that a killed run left is removed first (the run holds the run lock), so its name is free.
. "$(dirname "$0")/lib/common.sh"
make_gateway

printf '\020\000\000\000' > mid.dat
: > fidoout/00000010.pkt
: > fidoout/00000011.pKt
: > fidoout/00000012.TMP
: > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ -s fidoout/00000012.pkt ] || fail "packets: $(ls fidoout)"
[ "$(hex_of mid.dat)" = "13000000" ] || fail "mid.dat $(hex_of mid.dat)"
[ ! -e fidoout/00000012.TMP ] || fail "stale temporary packet left"
[ ! -e fidoout/00000012.tmp ] || fail "temporary packet left behind"

printf '\377\377\377\377' > mid.dat
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ -s fidoout/ffffffff.pkt ] || fail "packets: $(ls fidoout)"
[ "$(hex_of mid.dat)" = "00000000" ] || fail "counter did not wrap: $(hex_of mid.dat)"
