# Two runs started together in one gateway: the second waits for the first (the run lock on
# orlivan.lck), so mid.dat keeps every value taken and no message id is given twice. The run
# that holds the lock removes the temporary packets that killed runs left, and logs it.
. "$(dirname "$0")/lib/common.sh"
make_gateway
export LC_ALL=C
printf 'Flags = Splitting\r\n' >> KESTRUNE.CFG

body=$(head -c 1000000 /dev/zero | tr '\0' 'k')
{
    for command in 1 2; do
        zc_message '' "ABS: erna@MEINEBOX.ZER" "BET: Ping" "EDA: 19960305060809S+1" \
            "EMP: Gate@f5.n240.z2.fidonet.org" "MID: $command@meinebox.zer"
    done
    i=0
    while [ $i -lt 40 ]; do
        zc_message "$body" "ABS: hugo@MEINEBOX.ZER" "BET: Teil $i" "EDA: 19960305060809S+1" \
            "EMP: /Z-NETZ/TEST" "MID: teil$i@meinebox.zer"
        i=$((i + 1))
    done
} > puffer.zer

"$KESTRUNE_BIN/orlivan" puffer.zer > out1.txt 2>&1 &
first=$!
"$KESTRUNE_BIN/orlivan" puffer.zer > out2.txt 2>&1 &
second=$!
wait $first || fail "the first run ended with $?"
wait $second || fail "the second run ended with $?"

# Each run took three values: its packet and two answers.
[ "$(hex_of mid.dat)" = 06000000 ] || fail "mid.dat $(hex_of mid.dat)"
[ "$(packets | tr '\n' ' ')" = "00000000.pkt 00000003.pkt " ] || fail "packets: $(packets)"
for packet in $(packets); do
    "$KESTRUNE_BIN/pktdump" "fidoout/$packet" > dump.txt
    expect_in dump.txt "end of packet, 40 messages"
done
tr -d '\r' < zcout/puffer.prv | sed -n 's/^MID: [0-9]*\.//p' | sort > ids.txt
[ "$(tr '\n' ' ' < ids.txt)" = "1@testgate 2@testgate 4@testgate 5@testgate " ] ||
    fail "answer ids: $(cat ids.txt)"
[ -e orlivan.lck ] || fail "no lock file"

# Leftovers of killed runs: eight hex digits and .tmp in either case; nothing else is touched.
for name in 0000002a.tmp ABCDEF01.TMP notes.tmp 1234567.tmp 0000002a.tmp.bak; do
    : > "fidoout/$name"
done
mkdir fidoout/0000002b.tmp
rm -f fidoout/*.pkt orlivan.log
printf '\052\000\000\000' > mid.dat
zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Test" "EDA: 19960305060809S+1" \
    "EMP: /Z-NETZ/TEST" "MID: 1@meinebox.zer" > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
expect_in orlivan.log "Alte tempor$(printf '\204')re Datei fidoout\\0000002a.tmp gel$(printf '\224')scht."
expect_in orlivan.log "Alte tempor$(printf '\204')re Datei fidoout\\ABCDEF01.TMP gel$(printf '\224')scht."
[ "$(grep -c 'Alte tempor' orlivan.log)" = 2 ] || fail "removals: $(cat orlivan.log)"
[ "$(ls fidoout | tr '\n' ' ')" = "0000002a.pkt 0000002a.tmp.bak 0000002b.tmp 1234567.tmp notes.tmp " ] ||
    fail "left in fidoout: $(ls fidoout)"
