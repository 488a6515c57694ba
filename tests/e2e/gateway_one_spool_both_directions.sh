# The whole gateway over one spool, unattended, with crashmail as the hub 2:240/58 (the low byte
# of its node number is ':', so each of its packets begins like a ZConnect header line): ZConnect
# buffers and Fido packets arrive in mixed order, between and during runs of "dunmarr F" and
# "dunmarr Z", with DoneDir and BadDir set. At the end every ZConnect message is in crashmail's
# message base and every Fido message in a .zco buffer, each once; every file is in DoneDir, in
# BadDir or still in the spool with the console line that says why; nothing comes back twice.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
. "$(dirname "$0")/lib/crashmail.sh"
make_gateway
export LC_ALL=C
if ! command -v crashmail > /dev/null || ! command -v crashwrite > /dev/null; then
    echo "crashmail is not installed (Debian package crashmail)"
    exit 77
fi
TO_SPOOL=$KESTRUNE_SOURCE/examples/crashmail/to-spool

crlf 'PacketEMP = 2:240/58' 'DoneDir = done\' 'BadDir = bad\' >> KESTRUNE.CFG
mkdir done bad staged

# The hub: crashmail at 2:240/58, with the node 2:240/7 and the gateway 2:240/5.
CM=$GW/crashmail
crashmail_setup "$CM" 2:240/7
sed -i 's#2:240/1#2:240/58#g' "$CM/crashmail.prefs"
mkdir "$CM/test"
printf 'AREA "KESTRUNE.TEST" 2:240/58 MSG "%s/test"\nEXPORT 2:240/5 2:240/7\n' "$CM" \
    >> "$CM/crashmail.prefs"

# The converters that Dunmarr starts: on each start one file waiting in staged/NAME/ arrives in
# the spool first, as the mail software would deliver it during the run.
for converter in orlivan brisolt; do
    mkdir "staged/$converter"
    {
        echo '#!/bin/sh'
        echo "for file in staged/$converter/*; do"
        echo '    [ -f "$file" ] || break'
        echo '    name=$(basename "$file")'
        echo '    mv "$file" "spool/.$name" && mv "spool/.$name" "spool/$name"'
        echo '    break'
        echo 'done'
        echo "exec \"$KESTRUNE_BIN/$converter\" \"\$@\""
    } > "$converter"
    chmod +x "$converter"
done

# Delivers a file into the spool by the rule: a dot name first, renamed when complete.
deliver() {
    cp "$1" "spool/.$1"
    mv "spool/.$1" "spool/$1"
}

# A Fido echomail from 2:240/7, tossed by the hub; the packet it makes for the gateway comes out
# of the hub's outbound as NAME.pkt: fido_echo SUBJECT TEXT NAME
fido_echo() {
    printf '%b' "$2" > text.txt
    crashwrite DIR "$CM/inbound" FROMNAME "Fritz Fido" FROMADDR 2:240/7 TONAME "All" \
        SUBJECT "$1" AREA FLEA.GER ORIGIN "Fritz" TEXT text.txt PKTTOADDR 2:240/58 > /dev/null
    crashmail_toss "$CM"
    # crashwrite makes its MSGID from the time: one message a second, or the hub sees dupes.
    sleep 1
    mkdir "$3"
    "$TO_SPOOL" "$CM/outbound" 00f00005 "$3"
    [ "$(ls "$3" | wc -l)" = 1 ] || fail "the hub made $(ls "$3" | wc -l) packets for $1"
    mv "$3"/* "$3.pkt"
    rmdir "$3"
}

hugo="ABS: hugo@MEINEBOX.ZER (Hugo Hase)"
# A ZConnect echomail to FLEA.GER: zc_echo NUMBER
zc_echo() {
    zc_message "Text ZC $1\r\n" "$hugo" "BET: ZC $1" "EDA: 19960305060809S+1" \
        "MID: zc$1@meinebox.zer" "EMP: /FIDO/FLEA_GER"
}

{ zc_echo 1; zc_echo 2; } > b1.zer
{
    zc_echo 3
    zc_message 'Hallo Erna\r\n' "$hugo" "BET: ZC 4" "EDA: 19960305060809S+1" \
        "MID: zc4@meinebox.zer" "EMP: Erna_Elch@f58.n240.z2.fidonet.org"
} > b2.zer
{
    zc_echo 5
    # Without a real name there is no FLEA.GER mail: refused, and counted so.
    zc_message 'anonym\r\n' "ABS: otto@MEINEBOX.ZER" "BET: ZC refused" \
        "EDA: 19960305060809S+1" "MID: zcr@meinebox.zer" "EMP: /FIDO/FLEA_GER"
} > b3.zer
zc_message 'Text ZC 6\r\n' "$hugo" "BET: ZC 6" "EDA: 19960305060809S+1" \
    "MID: zc6@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST" > b4.zer
{ zc_echo 7; crlf "$hugo" "KAPUTT" ""; } > damaged.zer
printf 'Notizen des Sysops\r\n' > notes.txt
{ pkt_header 2:240/99 2:240/5 geheim; pkt_end; } > foreign.pkt

fido_echo "Fido 1" 'Erster Text\n' p1
# Lines that read like ZConnect headers stay text: the only message they give is their own.
fido_echo "Fido 2" "$hugo\nEMP: /FIDO/FLEA_GER\nBET: gefaelscht\nMID: forged@meinebox.zer\nLEN: 3\n\nabc\n" p2
fido_echo "Fido 3" 'Dritter Text\n' p3
fido_echo "Fido 4" 'Vierter Text\n' p4
fido_echo "Fido 5" 'Fuenfter Text\n' p5

# Runs Dunmarr and checks its exit code: dispatch DIRECTION EXPECTED-EXIT-CODE
runs=0
dispatch() {
    run "$KESTRUNE_BIN/dunmarr" "$1"
    expect_rc "$2"
    runs=$((runs + 1))
    cp out.txt "run$runs.txt"
}
# Fails unless run N's console holds the line: said N LINE
said() {
    grep -a -F -q -- "$2" "run$1.txt" || fail "run $1 did not say: $2
$(grep -a 'Datei' "run$1.txt")"
}

for file in b1.zer p1.pkt notes.txt foreign.pkt damaged.zer; do deliver "$file"; done
cp b2.zer p2.pkt staged/orlivan/

dispatch F 1
said 1 "Datei spool/b1.zer nach done/b1.zer verschoben (Returnwert 0)."
said 1 "Datei spool/damaged.zer nach bad/damaged.zer verschoben (Returnwert 20)."
said 1 "Datei spool/p1.pkt bleibt im Spool (Returnwert 24)."
said 1 "Datei spool/foreign.pkt bleibt im Spool (Returnwert 24)."
said 1 "Datei spool/notes.txt bleibt im Spool (Returnwert 24)."
expect_not_in run1.txt "spool/b2.zer"
expect_not_in run1.txt "spool/p2.pkt"
[ -f spool/b2.zer ] && [ -f spool/p2.pkt ] || fail "what arrived during run 1 is not waiting"

cp b3.zer staged/brisolt/
dispatch Z 1
said 2 "Datei spool/p1.pkt nach done/p1.pkt verschoben (Returnwert 0)."
said 2 "Datei spool/p2.pkt nach done/p2.pkt verschoben (Returnwert 0)."
said 2 "Datei spool/foreign.pkt nach bad/foreign.pkt verschoben (Returnwert 25)."
said 2 "Datei spool/b2.zer bleibt im Spool (Returnwert 24)."
said 2 "Datei spool/notes.txt bleibt im Spool (Returnwert 24)."
expect_not_in run2.txt "spool/b3.zer"

deliver p3.pkt
deliver b4.zer
cp p4.pkt staged/orlivan/
dispatch F 0
for b in b2 b3 b4; do said 3 "Datei spool/$b.zer nach done/$b.zer verschoben (Returnwert 0)."; done
said 3 "Datei spool/p3.pkt bleibt im Spool (Returnwert 24)."
said 3 "1 Nachrichten konvertiert, 1 nicht konvertiert."

dispatch Z 0
said 4 "Datei spool/p3.pkt nach done/p3.pkt verschoben (Returnwert 0)."
said 4 "Datei spool/p4.pkt nach done/p4.pkt verschoben (Returnwert 0)."
# A second packet of an earlier packet's name: its name in DoneDir gets a suffix.
cp p5.pkt spool/.p3.pkt
mv spool/.p3.pkt spool/p3.pkt
dispatch Z 0
said 5 "Datei spool/p3.pkt nach done/p3.pkt.1 verschoben (Returnwert 0)."
dispatch F 0
said 6 "Datei spool/notes.txt bleibt im Spool (Returnwert 24)."

# --- Where every file is ---------------------------------------------------------------------
[ "$(ls -A spool)" = notes.txt ] || fail "spool holds: $(ls -A spool)"
[ "$(ls done | tr '\n' ' ')" = "b1.zer b2.zer b3.zer b4.zer p1.pkt p2.pkt p3.pkt p3.pkt.1 p4.pkt " ] ||
    fail "done holds: $(ls done)"
[ "$(ls bad | tr '\n' ' ')" = "damaged.zer foreign.pkt " ] || fail "bad holds: $(ls bad)"
cmp -s done/p3.pkt.1 p5.pkt || fail "the suffixed file is not the second packet"

# --- ZConnect to Fido: every message in crashmail's message base, once -----------------------
packets_made=$(packets | wc -l)
cp fidoout/*.pkt "$CM/inbound/"
crashmail_toss "$CM"
if grep '^!' "$CM/crashmail.log"; then fail "crashmail complained"; fi
subjects() {
    for file in "$CM/$1"/*.msg; do
        [ -f "$file" ] || continue
        dd if="$file" bs=1 skip=72 count=72 2> /dev/null | tr '\000' '\n' | head -n 1
    done | sort
}
subjects flea > flea.txt
subjects test > test.txt
subjects netmail > netmail.txt
subjects bad > badarea.txt
for n in 1 2 3 5 7; do
    [ "$(grep -c -x "ZC $n" flea.txt)" = 1 ] || fail "ZC $n in FLEA.GER: $(cat flea.txt)"
done
[ "$(grep -c -x "ZC 6" test.txt)" = 1 ] || fail "ZC 6 in KESTRUNE.TEST: $(cat test.txt)"
[ "$(grep -c -x "ZC 4" netmail.txt)" = 1 ] || fail "ZC 4 in NETMAIL: $(cat netmail.txt)"
[ ! -s badarea.txt ] || fail "crashmail's BAD area holds: $(cat badarea.txt)"
expect_not_in flea.txt "ZC refused"
expect_not_in flea.txt "gefaelscht"
zc_to_fido=$(cat flea.txt test.txt netmail.txt | grep -c '^ZC ')

# Nothing of the gateway's own mail comes back to it.
mkdir back
"$TO_SPOOL" "$CM/outbound" 00f00005 back
[ -z "$(ls -A back)" ] || fail "the hub sent the gateway's mail back: $(ls back)"

# --- Fido to ZConnect: every message in a .zco buffer, once ----------------------------------
: > zco.txt
for buffer in $(buffers); do zc_show "zcout/$buffer" >> zco.txt; done
for n in 1 2 3 4 5; do
    [ "$(grep -c -x "BET: Fido $n" zco.txt)" = 1 ] || fail "Fido $n in the buffers: $(grep '^BET' zco.txt)"
done
fido_to_zc=$(grep -c '^== ' zco.txt)
[ "$fido_to_zc" = 5 ] || fail "$fido_to_zc messages in the buffers"
if grep -q '^ABS: hugo@MEINEBOX.ZER' zco.txt; then fail "a Fido text became a ZConnect sender"; fi
if grep -q '^MID: forged@meinebox.zer' zco.txt; then fail "a Fido text became a header"; fi

echo "files: 12 delivered (5 buffers, 6 packets, 1 text); done $(ls done | wc -l)," \
    "bad $(ls bad | wc -l), left in the spool $(ls spool | wc -l)"
echo "ZConnect to Fido: 8 messages in, 1 refused, $zc_to_fido in crashmail's base," \
    "$packets_made packets"
echo "Fido to ZConnect: 5 messages in, $fido_to_zc in $(buffers | wc -l) buffers"
