# A log file that cannot be written sends the run's messages to the console's error output.
. "$(dirname "$0")/lib/common.sh"
make_gateway

sed 's/^OrlivanLog .*/OrlivanLog    = nirgends\\orlivan.log\r/' KESTRUNE.CFG > k.cfg
mv k.cfg KESTRUNE.CFG
run "$KESTRUNE_BIN/orlivan" fehlt.zer
expect_rc 22
grep -q '^[0-3][0-9]\.[01][0-9], [0-2][0-9]:[0-5][0-9]: Datei fehlt.zer nicht gefunden!$' err.txt ||
    fail "message not on the console: $(cat err.txt)"
[ ! -e nirgends ] || fail "log directory created"
