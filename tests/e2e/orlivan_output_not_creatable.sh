# When the packet or the reply buffer cannot be created the run ends with 23 and leaves nothing.
. "$(dirname "$0")/lib/common.sh"
make_gateway

: > puffer.zer
rmdir fidoout
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 23
expect_in orlivan.log "Datei fidoout\\00000000.pkt konnte nicht ge"
[ ! -e mid.dat ] || fail "mid.dat was written"

# An output directory that is a file is no better.
: > fidoout
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 23
rm fidoout

mkdir fidoout
rmdir zcout
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 23
expect_in orlivan.log "Datei zcout\\puffer.prv konnte nicht ge"
[ -z "$(ls fidoout)" ] || fail "the packet was left behind: $(ls fidoout)"
[ ! -e mid.dat ] || fail "mid.dat was written"
