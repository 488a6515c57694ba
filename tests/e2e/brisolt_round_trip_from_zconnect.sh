# ZConnect -> Orlivan -> Fido -> Brisolt -> ZConnect: with the packet turned round and its ORIGID
# and PATH lines removed, Brisolt gives back the boards, F-TO, subject, MID, BEZ, the instant and
# the zone of EDA (also one that is not the gateway's, through TZUTC), ORG, the receipt flags of
# personal messages and the text bodies; the sender comes back in Fido form.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

hugo="ABS: hugo@MEINEBOX.ZER (Hugo Hase)"
{
    zc_message 'Wer hat einen Floh?\r\n\r\nHugo\r\n' "$hugo" "BET: Flohmarkt" \
        "EDA: 19960305060809S+1" "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" \
        "ORG: Hugos kleine Mailbox"
    zc_message 'Ich!\r\n' "$hugo" "BET: Re: Flohmarkt" "EDA: 19960705070809S+2" \
        "MID: 2@meinebox.zer" "BEZ: 1@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST" \
        "F-TO: Erna Elch"
    zc_message 'Unter dem Prefix\r\n' "$hugo" "BET: Andere Area" "EDA: 19960305080809S+1" \
        "MID: 3@meinebox.zer" "EMP: /FIDO/OTHER_AREA" "F-TO: All"
    zc_message 'Ausserhalb\r\n' "$hugo" "BET: Anderes Brett" "EDA: 19960305090809S+1" \
        "MID: 4@meinebox.zer" "EMP: /Z-NETZ/ANDERES"
    zc_message 'Hallo Nina\r\nmit Tab\tund Steuerzeichen\001.\r\nLF\nund CR\rEnde' "$hugo" \
        "BET: Persoenlich" "EDA: 19960305100809S+1" "MID: id mit blank@meinebox.zer" \
        "EMP: nina@nachbar.zer" "EB:" "STAT: EB"
    zc_message 'Aus Neufundland\r\n' "$hugo" "BET: Halbe Stunde" "EDA: 19960305110809W-3:30" \
        "MID: 6@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST"
} > puffer.zer
run "$KESTRUNE_BIN/orlivan" puffer.zer
expect_rc 0
readdress_packet "fidoout/$(packets)" turned.pkt
drop_own_marks turned.pkt back.pkt

run "$KESTRUNE_BIN/brisolt" back.pkt
expect_rc 0
[ ! -e brisolt.log ] || fail "brisolt logged: $(cat brisolt.log)"
zc_show "zcout/$(buffers)" > back.txt
[ "$(grep -c '^== ' back.txt)" = 6 ] || fail "messages: $(cat back.txt)"

expect_field() {
    value=$(zc_field back.txt "$1" "$2")
    [ "$value" = "$3" ] || fail "message $1: $2 is '$value', not '$3'"
}
expect_no_field() {
    value=$(zc_field back.txt "$1" "$2")
    [ -z "$value" ] || fail "message $1 has $2: $value"
}
expect_field 1 EMP "/FIDO/FLEA_GER"
expect_field 2 EMP "/Z-NETZ/KESTRUNE/TEST"
expect_field 3 EMP "/FIDO/OTHER_AREA"
expect_field 4 EMP "/Z-NETZ/ANDERES"
expect_field 5 EMP "nina@nachbar.zer"
expect_no_field 1 F-TO
expect_field 2 F-TO "Erna Elch"
expect_no_field 3 F-TO
expect_field 1 BET "Flohmarkt"
expect_field 2 BET "Re: Flohmarkt"
expect_field 1 MID "1@meinebox.zer"
expect_field 2 MID "2@meinebox.zer"
expect_field 2 BEZ "1@meinebox.zer"
expect_no_field 1 BEZ
# A MID with a blank comes back in the MSGID_ form, which Orlivan turns back into its id.
case $(zc_field back.txt 5 MID) in
MSGID_=3Cid=20mit=20blank=40meinebox.zer=3E_????????@fidonet.org) ;;
*) fail "message 5: MID $(zc_field back.txt 5 MID)" ;;
esac
# The same instants in the sender's zones, which TZUTC carried.
expect_field 1 EDA "19960305060809W+1"
expect_field 2 EDA "19960705070809W+2"
expect_field 6 EDA "19960305110809W-3:30"
expect_field 1 ORG "Hugos kleine Mailbox"
expect_field 2 ORG "Kestrune Testgate"
expect_field 5 EB ""
grep -q '^EB:$' back.txt || fail "no EB line"
expect_field 5 STAT "EB"
expect_field 1 ABS "Hugo_Hase@f5.n240.z2.fidonet.org (Hugo Hase)"
expect_field 1 GATE "FIDO FG MEINEBOX.ZER [BRISOLT vom 29.04.1996]"
expect_in back.txt 'BODY Wer hat einen Floh?\r\n\r\nHugo\r\n'
expect_in back.txt 'BODY Ich!\r\n'
expect_in back.txt 'BODY Hallo Nina\r\nmit Tabund Steuerzeichen.\r\nLF\r\nund CR\r\nEnde'
