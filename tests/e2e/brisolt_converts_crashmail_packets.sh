# Packets of a real tosser's tools reach ZConnect: crashwrite writes an echomail and a netmail
# for the gateway 2:240/5, and crashmail, the packet partner 2:240/1, tosses a point's echomail
# and forwards it to the gateway with its SEEN-BY and PATH lines. Brisolt converts each packet
# into one buffer with the ZConnect fields, and Orlivan reads the buffer back.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
. "$(dirname "$0")/lib/crashmail.sh"
make_gateway
export LC_ALL=C
command -v crashwrite > /dev/null || { echo "crashwrite is not installed (Debian package crashmail)"; exit 77; }

printf 'Wer hat einen Floh?\nHugo\n' > text.txt
mkdir written
crashwrite DIR written FROMNAME "Hugo Hase" FROMADDR 2:240/7 TONAME "Karl" SUBJECT "Flohmarkt" \
    AREA FLEA.GER ORIGIN "Hugos BBS" TEXT text.txt PKTFROMADDR 2:240/1 PKTTOADDR 2:240/5 \
    PASSWORD geheim > /dev/null
for packet in written/*.pkt; do mv "$packet" echo.pkt; done
crashwrite DIR written FROMNAME "Erna Elch" FROMADDR 2:240/1 TONAME "Hugo Hase" \
    TOADDR 2:240/5 SUBJECT "Netmail" TEXT text.txt PASSWORD geheim > /dev/null
for packet in written/*.pkt; do mv "$packet" net.pkt; done

# crashmail as the packet partner: the point 2:240/7.3 sends echomail, crashmail forwards it.
CM=$GW/crashmail
crashmail_setup "$CM" 2:240/7.3
crashwrite DIR "$CM/inbound" FROMNAME "Paul Punkt" FROMADDR 2:240/7.3 TONAME "All" \
    SUBJECT "Vom Point" AREA FLEA.GER ORIGIN "Pauls Point" TEXT text.txt PKTTOADDR 2:240/1 \
    > /dev/null
crashmail_toss "$CM"
set -- "$CM"/outbound/*.pkt
[ -f "$1" ] || fail "crashmail forwarded nothing: $(cat "$CM/crashmail.log")"
cp "$1" forwarded.pkt

for packet in echo net forwarded; do
    cp $packet.pkt $packet.orig
    rm -f zcout/*
    run "$KESTRUNE_BIN/brisolt" $packet.pkt
    expect_rc 0
    [ ! -e brisolt.log ] || fail "brisolt logged for $packet: $(cat brisolt.log)"
    cmp -s $packet.pkt $packet.orig || fail "brisolt changed $packet.pkt"
    [ "$(buffers | wc -l)" -eq 1 ] || fail "buffers for $packet: $(ls zcout)"
    zc_show "zcout/$(buffers)" > $packet.txt
    # Orlivan reads every message of the buffer.
    rm -f fidoout/*
    run "$KESTRUNE_BIN/orlivan" "zcout/$(buffers)"
    expect_rc 0
done

expect_field() {
    [ "$(zc_field "$1.txt" 1 "$2")" = "$3" ] || fail "$1: $2 is '$(zc_field "$1.txt" 1 "$2")', not '$3'"
}
expect_field echo ABS "Hugo_Hase@nachbar.zer (Hugo Hase)"
expect_field echo BET "Flohmarkt"
expect_field echo EMP "/FIDO/FLEA_GER"
expect_field echo F-TO "Karl"
expect_field echo ORG "Hugos BBS"
expect_field echo MAILER "CrashWrite II/Linux 1.7"
expect_field echo ROT "testgate"
mid=$(zc_field echo.txt 1 MID)
case $mid in MSGID_2=3A240=2F7.0_????????@fidonet.org) ;; *) fail "echomail MID $mid" ;; esac
expect_in echo.txt 'BODY Wer hat einen Floh?\r\nHugo'
expect_not_in echo.txt 'BODY Wer hat einen Floh?\r\nHugo\r'

expect_field net ABS "Erna_Elch@f1.n240.z2.fidonet.org (Erna Elch)"
expect_field net EMP "hugo@MEINEBOX.ZER"
expect_field net ORG "Testnetz"
expect_in net.txt 'BODY Wer hat einen Floh?\r\nHugo\r\n'
expect_not_in net.txt "F-TO:"

expect_field forwarded ABS "Paul_Punkt@p3.nachbar.zer (Paul Punkt)"
expect_field forwarded EMP "/FIDO/FLEA_GER"
expect_field forwarded ORG "Pauls Point"
expect_not_in forwarded.txt "SEEN-BY"
expect_not_in forwarded.txt "PATH"
expect_not_in forwarded.txt "F-TO:"
