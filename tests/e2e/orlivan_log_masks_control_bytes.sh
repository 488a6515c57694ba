# Control bytes of values from mail and from the command line reach orlivan.log as '?', so that
# showing the log runs no escape sequence and no value forges a line of its own.
. "$(dirname "$0")/lib/common.sh"
make_gateway

esc=$(printf '\033')
{
    # An unknown gate command and a sender that cannot be converted, both with escapes.
    zc_message 'x' "ABS: erna@MEINEBOX.ZER" "BET: ${esc}]0;owned${esc}\\ Ping" \
        "EDA: 19960305060809S+1" "EMP: Gate@f5.n240.z2.fidonet.org" "MID: 1@meinebox.zer"
    zc_message 'x' "ABS: ${esc}[2Jhugo" "BET: Hallo" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: 2@meinebox.zer"
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
run "$KESTRUNE_BIN/orlivan" "$(printf 'fehlt\n01.01, 00:00: Alles gut.zer')"
expect_rc 22

if grep -q "$esc" orlivan.log; then fail "an escape byte reached the log"; fi
tr -d '\r' < orlivan.log | sed 's/^[0-9][0-9]\.[0-9][0-9], [0-9][0-9]:[0-9][0-9]: //' > log.txt
expect_in log.txt 'Warnung: Unbekanntes Gatekommando "?]0;owned?\ Ping"!'
expect_in log.txt 'Grund: Absender "?[2Jhugo" konnte nicht konvertiert werden!'
expect_in log.txt 'ABS: ?[2Jhugo'
expect_in log.txt 'Datei fehlt?01.01, 00:00: Alles gut.zer nicht gefunden!'
# Three entries, each beginning with its time stamp: the forged one is no line of its own.
entries=$(tr -d '\r' < orlivan.log | grep -c '^[0-9][0-9]\.[0-9][0-9], [0-9][0-9]:[0-9][0-9]: ')
[ "$entries" -eq 3 ] || fail "log entries: $entries"
[ "$(wc -l < log.txt)" -eq 10 ] || fail "log lines: $(cat log.txt)"
