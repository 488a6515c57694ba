# A buffer that cannot be opened is logged and ends with 22; nothing else happens.
. "$(dirname "$0")/lib/common.sh"
make_gateway

run "$KESTRUNE_BIN/orlivan" nirgends/puffer.zer
expect_rc 22
expect_in orlivan.log "Datei nirgends/puffer.zer nicht gefunden!"
grep -q '^[0-3][0-9]\.[01][0-9], [0-2][0-9]:[0-5][0-9]: Datei' orlivan.log || fail "log prefix"
[ "$(tail -c 2 orlivan.log | od -An -tx1 | tr -d ' \n')" = "0d0a" ] || fail "log line end"
[ -z "$(ls fidoout)" ] || fail "a packet was created"
[ ! -e mid.dat ] || fail "mid.dat was written"

# A directory is no buffer either.
mkdir puffer.dir
run "$KESTRUNE_BIN/orlivan" puffer.dir
expect_rc 22
expect_in orlivan.log "Datei puffer.dir nicht gefunden!"
[ -z "$(ls fidoout)" ] || fail "a packet was created"
