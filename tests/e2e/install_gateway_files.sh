# cmake --install puts the programs, the help file and the commented example files flat into the
# gateway directory, the man pages below man/ and the manual below doc/. The man pages format
# without warnings, the example files make a gateway that loads and converts, and a second
# install leaves the real KESTRUNE.CFG, AREAS.TXT and USER.TXT alone.
. "$(dirname "$0")/lib/common.sh"
make_gateway
command -v man > /dev/null || fail "man is not installed (Debian packages man-db and groff)"

install_into() {
    cmake --install "$KESTRUNE_BIN/.." --prefix "$1" > install.txt 2>&1 ||
        fail "cmake --install failed: $(cat install.txt)"
}

install_into "$GW/inst"
cd inst
for file in orlivan dunmarr pellith pktdump tessaro.hlp KESTRUNE.CFG.example AREAS.TXT.example \
    USER.TXT.example doc/manual.md man/man5/kestrune.cfg.5; do
    [ -f "$file" ] || fail "not installed: $file"
done
for page in orlivan dunmarr pellith pktdump helpc; do
    [ -f "man/man1/$page.1" ] || fail "no man page for $page"
done
for page in man/man1/*.1 man/man5/*.5; do
    MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > page.txt 2> warnings.txt ||
        fail "man cannot show $page: $(cat warnings.txt)"
    [ ! -s warnings.txt ] || fail "$page: $(cat warnings.txt)"
    [ -s page.txt ] || fail "$page shows nothing"
done
[ ! -e helpc ] || fail "helpc was installed"

# The example files, copied to their real names, make a working gateway.
cp KESTRUNE.CFG.example KESTRUNE.CFG
cp AREAS.TXT.example AREAS.TXT
cp USER.TXT.example USER.TXT
mkdir ZCOUT FIDOOUT SPOOL
run ./orlivan
expect_rc 0
[ ! -s err.txt ] || fail "the example configuration gives: $(cat err.txt)"
expect_in out.txt "Fido-Adresse der eigenen Box:    2:240/5"
expect_in out.txt "Remappings von Fidoboxen:"
zc_message 'Hallo\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: Test" "EDA: 19960305060809S+1" \
    "EMP: /FIDO/FLEA_GER" "MID: 1@meinebox.zer" > SPOOL/PUFFER.ZER
run ./dunmarr F
expect_rc 0
[ "$(ls FIDOOUT | wc -l)" -eq 1 ] || fail "packets: $(ls FIDOOUT)"
./pktdump FIDOOUT/*.pkt > dump.txt
expect_in dump.txt "area FLEA.GER"
expect_in dump.txt 'from 240/5 "Hugo Hase"'

# A second install never touches the real files.
printf 'mine\r\n' > KESTRUNE.CFG
printf 'mine\r\n' > USER.TXT
install_into "$GW/inst"
[ "$(cat KESTRUNE.CFG)" = "$(printf 'mine\r')" ] || fail "KESTRUNE.CFG was overwritten"
[ "$(cat USER.TXT)" = "$(printf 'mine\r')" ] || fail "USER.TXT was overwritten"
expect_in AREAS.TXT "KESTRUNE.TALK"
