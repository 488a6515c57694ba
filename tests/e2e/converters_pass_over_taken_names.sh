# A name taken by anything, a dangling link, a directory or a pipe, is passed over when the next
# packet or buffer name is chosen, as a plain file is; the stale-file sweep deletes no link and
# never what one points to.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

one_input_each
printf 'keep me' > victim
ln -s "$GW/nowhere" fidoout/00000000.tmp
mkdir fidoout/00000001.pkt
mkfifo fidoout/00000002.TMP
ln -s "$GW/victim" fidoout/0000000a.tmp

run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ -f fidoout/00000003.pkt ] && [ "$(ls fidoout | wc -l)" = 5 ] || fail "fidoout holds: $(ls -A fidoout)"
[ -L fidoout/00000000.tmp ] && [ ! -e nowhere ] || fail "the dangling link was followed"
[ -L fidoout/0000000a.tmp ] && [ "$(cat victim)" = "keep me" ] || fail "the sweep acted on a link"
[ -d fidoout/00000001.pkt ] && [ -p fidoout/00000002.TMP ] || fail "a taken name was changed"
expect_not_in orlivan.log "0000000a.tmp"

ln -s "$GW/nowhere" zcout/00000004.zct
ln -s "$GW/nowhere" zcout/00000005.zco
run "$KESTRUNE_BIN/brisolt" packet.pkt
expect_rc 0
[ -f zcout/00000006.zco ] && [ ! -L zcout/00000006.zco ] || fail "zcout holds: $(ls -A zcout)"
[ -L zcout/00000004.zct ] && [ -L zcout/00000005.zco ] && [ ! -e nowhere ] ||
    fail "a dangling link was followed"
[ "$(hex_of mid.dat)" = "07000000" ] || fail "mid.dat $(hex_of mid.dat)"
