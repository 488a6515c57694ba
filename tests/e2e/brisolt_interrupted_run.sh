# A run killed during its loop leaves at most its .zct file or the complete .zco, and mid.dat
# as it was or saved; the next run deletes the .zct file, logs it, and converts the whole packet.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

big=$(head -c 1000000 /dev/zero | tr '\0' 'k')
{
    pkt_header 2:240/1 2:240/5 geheim
    i=0
    while [ $i -lt 60 ]; do
        pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "Hugo Hase" "Erna Elch" "Teil $i" "$big"
        i=$((i + 1))
    done
    pkt_end
} > big.pkt

killed_with_zct=no
for delay in 0 0.01 0.02 0.05 0.1 0.2 0.3; do
    rm -f zcout/*
    printf '\005\000\000\000' > mid.dat
    "$KESTRUNE_BIN/brisolt" big.pkt > /dev/null 2>&1 &
    pid=$!
    sleep $delay
    kill -9 $pid 2> /dev/null || true
    wait $pid 2> /dev/null || true
    case "$(ls zcout)" in
        "") ;;
        00000005.zct) killed_with_zct=yes ;;
        00000005.zco)
            # The buffer was published: it is complete. A kill between publishing and saving
            # mid.dat leaves the counter as it was; it never holds anything else.
            [ "$(zc_show zcout/00000005.zco | grep -c '^== ')" = 60 ] || fail "a partial .zco"
            case "$(hex_of mid.dat)" in
                05000000 | 06000000) ;;
                *) fail "a .zco but mid.dat $(hex_of mid.dat)" ;;
            esac
            continue
            ;;
        *) fail "after a kill at $delay s: $(ls zcout)" ;;
    esac
    [ "$(hex_of mid.dat)" = "05000000" ] || fail "mid.dat after a kill at $delay s: $(hex_of mid.dat)"
done
[ "$killed_with_zct" = yes ] || fail "no kill met the run while it wrote"

# The next run removes what the killed one left.
rm -f zcout/* brisolt.log
printf 'half' > zcout/00000005.zct
printf '\005\000\000\000' > mid.dat
run "$KESTRUNE_BIN/brisolt" big.pkt
expect_rc 0
expect_in brisolt.log "Alte tempor$(printf '\204')re Datei zcout\\00000005.zct gel$(printf '\224')scht."
[ "$(ls zcout)" = "00000005.zco" ] || fail "zcout: $(ls zcout)"
[ "$(zc_show zcout/00000005.zco | grep -c '^== ')" = 60 ] || fail "not 60 messages"
