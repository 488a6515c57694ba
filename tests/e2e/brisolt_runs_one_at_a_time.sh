# Runs in one gateway never overlap: Brisolt waits while another run holds the gateway's run
# lock orlivan.lck; Orlivan and Brisolt started together, and two Brisolt runs, convert one after
# the other with different counter values.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway
command -v flock > /dev/null || fail "flock is missing (Debian package util-linux)"

{
    pkt_header 2:240/1 2:240/5 geheim
    pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "Hugo Hase" "Erna Elch" "Hallo" 'Text\r'
    pkt_end
} > one.pkt

# Another run holds the lock for a second; Brisolt starts meanwhile and ends after it.
flock orlivan.lck sh -c 'sleep 1; date +%s%N > holder.end' &
holder=$!
sleep 0.2
run "$KESTRUNE_BIN/brisolt" one.pkt
date +%s%N > brisolt.end
wait $holder
expect_rc 0
[ -s holder.end ] || fail "the holder did not end"
[ "$(cat brisolt.end)" -gt "$(cat holder.end)" ] || fail "brisolt ended while the lock was held"
[ "$(buffers)" = "00000000.zco" ] || fail "buffers: $(ls zcout)"

# Two runs together: each takes its own counter value, and mid.dat counts both.
big=$(head -c 1000000 /dev/zero | tr '\0' 'k')
{
    pkt_header 2:240/1 2:240/5 geheim
    i=0
    while [ $i -lt 20 ]; do
        pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "Hugo Hase" "Erna Elch" "Teil $i" "$big"
        i=$((i + 1))
    done
    pkt_end
} > big.pkt
rm -f zcout/*
"$KESTRUNE_BIN/brisolt" big.pkt > first.out 2>&1 &
first=$!
"$KESTRUNE_BIN/brisolt" big.pkt > second.out 2>&1 &
second=$!
wait $first || fail "first run: $(cat first.out)"
wait $second || fail "second run: $(cat second.out)"
[ "$(buffers | tr '\n' ' ')" = "00000001.zco 00000002.zco " ] || fail "buffers: $(ls zcout)"
[ "$(hex_of mid.dat)" = "03000000" ] || fail "mid.dat $(hex_of mid.dat)"
cmp -s zcout/00000001.zco zcout/00000002.zco || fail "the two buffers differ"

# Orlivan and Brisolt together: one waits for the other, each takes its own counter value and
# mid.dat counts both.
printf 'Flags = Splitting\r\n' >> KESTRUNE.CFG
body=$(head -c 1000000 /dev/zero | tr '\0' 'z')
i=0
while [ $i -lt 20 ]; do
    zc_message "$body" "ABS: hugo@MEINEBOX.ZER" "BET: Teil $i" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: teil$i@meinebox.zer"
    i=$((i + 1))
done > puffer.zer
rm -f zcout/* fidoout/*
printf '\012\000\000\000' > mid.dat
"$KESTRUNE_BIN/orlivan" puffer.zer > orlivan.out 2>&1 &
orlivan=$!
"$KESTRUNE_BIN/brisolt" big.pkt > brisolt.out 2>&1 &
brisolt=$!
wait $orlivan || fail "orlivan: $(cat orlivan.out)"
wait $brisolt || fail "brisolt: $(cat brisolt.out)"
[ "$(hex_of mid.dat)" = "0c000000" ] || fail "mid.dat $(hex_of mid.dat)"
packet=$(packets)
buffer=$(buffers)
[ -n "$packet" ] && [ -n "$buffer" ] || fail "packet '$packet', buffer '$buffer'"
[ "${packet%.pkt}" != "${buffer%.zco}" ] || fail "both took the value ${packet%.pkt}"
case "${packet%.pkt} ${buffer%.zco}" in
    "0000000a 0000000b" | "0000000b 0000000a") ;;
    *) fail "packet $packet, buffer $buffer" ;;
esac
"$KESTRUNE_BIN/pktdump" "fidoout/$packet" > dump.txt
expect_in dump.txt "end of packet, 20 messages"
[ "$(zc_show "zcout/$buffer" | grep -c '^== ')" = 20 ] || fail "not 20 messages in $buffer"
