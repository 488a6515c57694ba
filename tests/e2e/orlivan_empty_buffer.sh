# An empty buffer gives a packet of header and end marker and exit 0. On a pipe the banner is
# written, but no progress bar (its full bar on a terminal: tests/pty/test_orlivan_progress.py).
. "$(dirname "$0")/lib/common.sh"
make_gateway

: > puffer.zer
LC_ALL=C.UTF-8 run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ "$(packets)" = "00000000.pkt" ] || fail "packets: $(packets)"
[ "$(wc -c < fidoout/00000000.pkt)" -eq 60 ] || fail "packet size"
[ "$(hex_of mid.dat)" = "01000000" ] || fail "mid.dat $(hex_of mid.dat)"
[ -e zcout/puffer.prv ] || fail "no reply buffer"
[ ! -s zcout/puffer.prv ] || fail "reply buffer not empty"
expect_in out.txt "$(printf '\342\224\200\342\224\200 \\|/ \342\224\200')"
expect_not_in out.txt "$(printf '\342\226\222')"
expect_not_in out.txt "$(printf '\342\226\210')"
"$KESTRUNE_BIN/pktdump" fidoout/00000000.pkt > dump.txt
expect_in dump.txt "end of packet, 0 messages"
