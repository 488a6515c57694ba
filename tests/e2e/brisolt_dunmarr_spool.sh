# "dunmarr Z" runs Brisolt once for every file of the incoming directory: each packet for the
# gateway becomes one buffer that Orlivan reads back, every other file is refused with its
# reason, and no file of the spool is changed.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway
cp "$KESTRUNE_BIN/brisolt" "$KESTRUNE_BIN/orlivan" .

for n in 1 2 3; do
    {
        pkt_header 2:240/1 2:240/5 geheim
        pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "All" "Erna Elch" "Paket $n" \
            "AREA:KESTRUNE.TEST\rText $n\r * Origin: Erna (2:240/7)\r"
        pkt_end
    } > "spool/0000000$n.PKT"
done
{ pkt_header 2:240/1 2:240/9 geheim; pkt_end; } > spool/other.pkt
zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: x" "EDA: 19960305060809S+1" \
    "MID: 1@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST" > spool/puffer.zer
mkdir before
cp spool/* before/

# The packet for another system ends with 25, so Dunmarr reports a failure; without BadDir it
# stays silently, as before. The buffer is the other direction's file (24), which is no failure.
run "$KESTRUNE_BIN/dunmarr" Z
expect_rc 1
expect_in out.txt "Datei spool/puffer.zer bleibt im Spool (Returnwert 24)."
expect_not_in out.txt "spool/other.pkt"
[ "$(buffers | wc -l)" -eq 3 ] || fail "buffers: $(ls zcout)"
expect_in brisolt.log "Packet spool/other.pkt ist nicht an dieses Gate adressiert (2:240/9)!"
expect_in brisolt.log "Datei spool/puffer.zer ist kein Fido-Packet!"
for file in before/*; do
    cmp -s "$file" "spool/$(basename "$file")" || fail "spool file $(basename "$file") changed"
done
n=1
for buffer in $(buffers); do
    expect_in "zcout/$buffer" "BET: Paket $n"
    rm -f fidoout/*
    run ./orlivan "zcout/$buffer"
    expect_rc 0
    "$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > dump.txt
    expect_in dump.txt "  area KESTRUNE.TEST"
    expect_in dump.txt "  | Text $n"
    n=$((n + 1))
done
