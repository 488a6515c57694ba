# Started without a buffer, Orlivan shows its banner and the listing, checks the configured
# directories and log files, and creates nothing.
. "$(dirname "$0")/lib/common.sh"
make_gateway

LC_ALL=C run "$KESTRUNE_BIN/orlivan"
expect_rc 0
expect_in out.txt "ZC<->Fido Gatesoftware vom 29.04.1996"
expect_in out.txt "Konfiguration:"
expect_in out.txt "aktive Konfigurationsdatei:      kestrune.cfg"
expect_in out.txt "eigenes Packetpasswort:          ******"
expect_not_in out.txt "geheim"
[ -z "$(ls -A fidoout)$(ls -A zcout)" ] || fail "files were created"
[ ! -e mid.dat ] || fail "mid.dat was written"
# Not a terminal: no screen-clearing sequence.
if grep -q "$(printf '\033')" out.txt; then fail "terminal control on a pipe"; fi

# -t alone: the listing shows the fast conversion.
run "$KESTRUNE_BIN/orlivan" -t
expect_rc 0
expect_in out.txt "Schnelle Konvertierung:          Ja"

# -c with another configuration file.
sed 's/testgate/andergate/' KESTRUNE.CFG > OTHER.CFG
run "$KESTRUNE_BIN/orlivan" -cOTHER.CFG
expect_rc 0
expect_in out.txt "aktive Konfigurationsdatei:      OTHER.CFG"
expect_in out.txt "ZConnect-Name des Gateways:      andergate"

# The listing run checks what the configuration names: each unusable directory and log file is
# warned about behind the listing, and the run ends with 3.
rmdir fidoout
printf 'BrisoltLog = logs/missing/brisolt.log\r\n' >> KESTRUNE.CFG
run "$KESTRUNE_BIN/orlivan"
expect_rc 3
expect_in out.txt "Konfiguration:"
expect_in err.txt "Warnung: Verzeichnis fidoout\\ (FidoOutDir) fehlt!"
expect_in err.txt "Warnung: Logdatei logs/missing/brisolt.log (BrisoltLog) kann nicht angelegt werden!"
expect_not_in err.txt "ZCOutDir"
[ ! -e mid.dat ] || fail "mid.dat was written"
