# With Chrs = IBMPC the umlauts of Orlivan's echomail arrive as umlauts at an Internet gateway
# that knows no default character set for FidoNet: iftoss (Debian package ifgate) turns the
# code page 437 text into ISO-8859-1 by the CHRS kludge. Without the key it leaves the bytes as
# they stand, and the packet carries no CHRS kludge.
. "$(dirname "$0")/lib/common.sh"
make_gateway
IFTOSS=/usr/lib/ifmail/iftoss
[ -x "$IFTOSS" ] || { echo "iftoss is not installed (Debian package ifgate)"; exit 77; }

# Subject "Grüße" and body "Viele Grüße, äöü" in code page 437.
{
    printf 'ABS: hugo@MEINEBOX.ZER (Hugo Hase)\r\nBET: Gr\201\341e\r\n'
    printf 'EDA: 19960305060809S+1\r\nMID: 1@meinebox.zer\r\nEMP: /FIDO/FLEA_GER\r\n'
    printf 'LEN: 18\r\n\r\nViele Gr\201\341e, \204\224\201\r\n'
} > puffer.zer

# iftoss as the packet partner 2:240/1, handing each article to a script that keeps it.
IF=$GW/ifgate
mkdir -p "$IF/inb" "$IF/outb"
printf '#!/bin/sh\ncat >> "%s/articles"\n' "$IF" > "$IF/keep"
chmod +x "$IF/keep"
printf 'FLEA.GER fido.flea.ger\n' > "$IF/Areas"
cat > "$IF/config" << END_OF_CONFIG
logfile $IF/iflog
debugfile $IF/ifdebug
address 2:240/1
myfqdn gate.example
inbound $IF/inb
outbound $IF/outb
database $IF/ifdbm
sequencer $IF/seq
msgidbm $IF/ifmsgids
newslog $IF/newslog
areas $IF/Areas
maptabdir /usr/lib/ifmail/maptabs
defaultrfcchar iso-8859-1
sendmail $IF/keep
rnews $IF/keep
END_OF_CONFIG

# The bytes of a text as hex: hex_text TEXT (expanded by printf)
hex_text() {
    printf "$1" | od -An -v -tx1 | tr -d ' \n'
}

# Converts the buffer and tosses the packet; the article's subject and body line.
convert_and_toss() {
    rm -f fidoout/* "$IF/articles"
    run "$KESTRUNE_BIN/orlivan" puffer.zer
    expect_rc 0
    "$IFTOSS" -I"$IF/config" < "fidoout/$(packets)" || fail "iftoss failed: $(cat "$IF/iflog")"
    [ -f "$IF/articles" ] || fail "iftoss wrote no article: $(cat "$IF/iflog")"
    grep -a '^Subject: ' "$IF/articles" > subject.txt
    grep -a '^Viele ' "$IF/articles" > body.txt
}

convert_and_toss
! grep -a -q "CHRS" "fidoout/$(packets)" || fail "CHRS without the key"
[ "$(hex_of body.txt)" = "$(hex_text 'Viele Gr\201\341e, \204\224\201\n')" ] ||
    fail "without CHRS the body is $(hex_of body.txt)"

printf 'Chrs          = IBMPC\r\n' >> KESTRUNE.CFG
convert_and_toss
[ "$(hex_of subject.txt)" = "$(hex_text 'Subject: Gr\374\337e\n')" ] ||
    fail "subject arrived as $(hex_of subject.txt)"
[ "$(hex_of body.txt)" = "$(hex_text 'Viele Gr\374\337e, \344\366\374\n')" ] ||
    fail "body arrived as $(hex_of body.txt)"
