#!/bin/sh
# The installed examples, copied to their real names in a fresh gateway, load without a warning
# as they stand and with every optional line switched on, and carry a first conversion through
# dunmarr: the steps a new sysop follows.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway
examples="$KESTRUNE_SOURCE/examples/install"

use_examples() {
    for file in KESTRUNE.CFG AREAS.TXT USER.TXT; do
        sed "$1" "$examples/$file.example" >"$file"
    done
}

# Code page 437 text with CR LF line ends, like the files the programs write.
cr=$(printf '\r')
for file in "$examples"/*.example; do
    if grep -v -q "$cr\$" "$file"; then fail "$file has a line without CR LF"; fi
done
grep -q "$(printf 'K\224ln')" "$examples/KESTRUNE.CFG.example" || fail "the example is not code page 437"

# As installed: the listing, no warning, nothing created. The directories of the walk-through
# exist; without DoneDir the listing run warns and ends with 3.
use_examples ''
LC_ALL=C run "$KESTRUNE_BIN/orlivan"
expect_rc 3
expect_in err.txt "Warnung: Verzeichnis spool-done/ (DoneDir) fehlt!"
mkdir spool-done spool-bad
LC_ALL=C run "$KESTRUNE_BIN/orlivan"
expect_rc 0
[ ! -s err.txt ] || fail "the example configuration warns: $(cat err.txt)"
expect_in out.txt "ZConnect-Name des Gateways:      meinebox"
expect_in out.txt "Fido-Adresse der eigenen Box:    2:240/5"
expect_in out.txt "Packetempf$(printf '\204')nger (i.A. Server):   2:240/1"
expect_in out.txt "Fido-Packet-Zielverzeichnis:     fidoout/"
expect_in out.txt "Standard-Origin:                 Kestrune-Gateway MEINEBOX, K$(printf '\224')ln"
expect_in out.txt "Standard-Fido-Brettnamen:        FLEA.GER -> /FIDO/FLEA_GER"
[ -z "$(ls -A fidoout)$(ls -A zcout)" ] || fail "the listing created files"

# Every optional line switched on (";KEY" lines uncommented).
use_examples 's/^;\([A-Za-z]\)/\1/'
LC_ALL=C run "$KESTRUNE_BIN/orlivan"
expect_rc 0
[ ! -s err.txt ] || fail "the optional lines warn: $(cat err.txt)"
expect_in out.txt "AKAs der eigenen Box:            2:240/500"
expect_in out.txt "Packetheader-Hack:               Ja"
expect_in out.txt "  *@f7.n240.z2.fidonet.org <=> *@nachbar.zer"
expect_in out.txt "  KESTRUNE.TALK <=> /Z-NETZ/KESTRUNE/DISKUSSION"
expect_in out.txt "  hugo@MEINEBOX.ZER <=> Hugo Hase @ 2:240/5"

# A first conversion: an echomail from a listed user and a Ping to the gate, run by dunmarr.
use_examples 's/^;\(hugo\)/\1/'
{
    zc_message 'Hallo Fido\r\n' 'EMP: /FIDO/FLEA_GER' 'ABS: hugo@MEINEBOX.ZER (Hugo Hase)' \
        'BET: Erster Test' 'EDA: 20261220120000W+1' 'MID: test1@MEINEBOX.ZER'
    zc_message '' 'EMP: gate@f5.n240.z2.fidonet.org' 'ABS: hugo@MEINEBOX.ZER (Hugo Hase)' \
        'BET: Ping' 'EDA: 20261220120100W+1' 'MID: test2@MEINEBOX.ZER'
} >spool/PUFFER.ZER
LC_ALL=C run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
cp out.txt dunmarr.txt
[ "$(packets)" = 00000000.pkt ] || fail "packets: $(packets)"
LC_ALL=C run "$KESTRUNE_BIN/pktdump" fidoout/00000000.pkt
expect_rc 0
expect_in out.txt "  area FLEA.GER"
expect_in out.txt '  from 240/5 "Hugo Hase"'
expect_in out.txt "end of packet, 1 messages"
expect_in zcout/puffer.prv "BET: Pong"
# Dunmarr moves the converted buffer to DoneDir: no hook has to remove it.
[ -f spool-done/PUFFER.ZER ] && [ ! -e spool/PUFFER.ZER ] || fail "the buffer was not moved"
expect_in dunmarr.txt "Datei spool/PUFFER.ZER nach spool-done/PUFFER.ZER verschoben (Returnwert 0)."
if [ -e orlivan.log ] && grep -q "nicht konvertiert" orlivan.log; then
    fail "a message was refused: $(cat orlivan.log)"
fi
