# The gateway's own echomail comes back through a real tosser without its ORIGID: crashmail, the
# packet partner 2:240/1, tosses Orlivan's echomail and forwards it to another node with the
# PATH that Orlivan began (240/5) and crashmail continued. Given that packet as if it came to the
# gateway, Brisolt refuses the message by its PATH and publishes nothing; without the PATH line
# the same message would have been converted.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
. "$(dirname "$0")/lib/crashmail.sh"
make_gateway
export LC_ALL=C
command -v crashmail > /dev/null || { echo "crashmail is not installed (Debian package crashmail)"; exit 77; }

zc_message 'Wer hat einen Floh?\r\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Flohmarkt" \
    "EDA: 19960305060809S+1" "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
packet=$(packets)

CM=$GW/crashmail
crashmail_setup "$CM" 2:240/7
cp "fidoout/$packet" "$CM/inbound/"
crashmail_toss "$CM"
set -- "$CM"/outbound/*.pkt
[ -f "$1" ] || fail "crashmail forwarded nothing: $(cat "$CM/crashmail.log")"
soh=$(printf '\001')
tr '\r' '\n' < "$1" | grep -a "^${soh}PATH: " > path.txt || fail "no PATH line in the forwarded packet"
grep -a -q "PATH: 240/5 1$" path.txt || fail "forwarded PATH: $(cat path.txt)"

# The forwarded packet, addressed to the gateway with its password, ORIGID gone.
perl -0777 -e '
    local $/; open my $in, "<:raw", $ARGV[0] or die; my $p = <$in>;
    substr($p, 2, 2) = pack("v", 5);
    substr($p, 26, 8) = pack("a8", "geheim");
    open my $out, ">:raw", $ARGV[1] or die; print $out $p;' "$1" addressed.pkt
drop_origid addressed.pkt back.pkt
run "$KESTRUNE_BIN/brisolt" back.pkt
expect_rc 0
[ -z "$(buffers)" ] || fail "published: $(ls zcout)"
expect_in brisolt.log "Grund: Nachricht war schon in diesem Gate (PATH 240/5)!"
expect_in brisolt.log "AREA: FLEA.GER"

# The PATH line made the difference.
rm -f brisolt.log
drop_own_marks addressed.pkt unmarked.pkt
run "$KESTRUNE_BIN/brisolt" unmarked.pkt
expect_rc 0
[ ! -e brisolt.log ] || fail "brisolt logged without PATH: $(cat brisolt.log)"
[ "$(buffers | wc -l)" -eq 1 ] || fail "buffers without PATH: $(ls zcout)"
