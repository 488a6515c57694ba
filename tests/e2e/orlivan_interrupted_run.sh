# A run killed at any point leaves no incomplete .pkt file, mid.dat holds the old or the new
# value, and the next run converts the whole buffer.
. "$(dirname "$0")/lib/common.sh"
make_gateway
printf 'Flags = Splitting\r\n' >> KESTRUNE.CFG

body=$(head -c 1000000 /dev/zero | tr '\0' 'k')
i=0
while [ $i -lt 40 ]; do
    printf 'ABS: hugo@MEINEBOX.ZER\r\nBET: Teil %s\r\nEDA: 19960305060809S+1\r\n' $i
    printf 'EMP: /Z-NETZ/TEST\r\nMID: %s@meinebox.zer\r\nLEN: 1000000\r\n\r\n%s' $i "$body"
    i=$((i + 1))
done > puffer.zer

# Every .pkt in fidoout must be a complete packet.
check_packets() {
    for packet in fidoout/*.pkt; do
        [ -e "$packet" ] || continue
        "$KESTRUNE_BIN/pktdump" "$packet" > dump.txt || fail "incomplete packet $packet"
        expect_in dump.txt "end of packet, 40 messages"
    done
}

for delay in 0 0.002 0.004 0.006 0.008 0.01 0.015 0.02 0.03 0.1; do
    printf '\005\000\000\000' > mid.dat
    "$KESTRUNE_BIN/orlivan" puffer.zer > /dev/null 2>&1 &
    pid=$!
    sleep $delay
    kill -9 $pid 2> /dev/null || true
    wait $pid 2> /dev/null || true
    check_packets
    case "$(hex_of mid.dat)" in
        05000000 | 06000000) ;;
        *) fail "mid.dat after a kill at $delay s: $(hex_of mid.dat)" ;;
    esac
    rm -f fidoout/*
done

run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
[ "$(packets | wc -l)" -eq 1 ] || fail "packets: $(packets)"
check_packets
