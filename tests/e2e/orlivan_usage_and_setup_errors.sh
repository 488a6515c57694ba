# Usage requests and bad options end with 21, bad set-up with 3; nothing is written.
. "$(dirname "$0")/lib/common.sh"
make_gateway

for args in "/?" "-?" "-x" "-c" "-tx" "puffer -x" "a b"; do
    # shellcheck disable=SC2086
    run "$KESTRUNE_BIN/orlivan" $args
    expect_rc 21
    expect_in err.txt "Aufruf:"
    expect_in err.txt "orlivan fidopacket [Optionen]"
done

run "$KESTRUNE_BIN/orlivan" puffer -cMISSING.CFG
expect_rc 3
expect_in err.txt "Die Konfigurationsdatei MISSING.CFG konnte nicht ge"

mv AREAS.TXT areas.old
: > puffer
run "$KESTRUNE_BIN/orlivan" puffer
expect_rc 3
expect_in err.txt "Die Areainformationsdatei konnte nicht ge"
[ -z "$(ls fidoout)" ] || fail "a packet was created"
[ ! -e mid.dat ] || fail "mid.dat was written"
