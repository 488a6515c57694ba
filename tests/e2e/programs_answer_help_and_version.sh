#!/bin/sh
# Every program answers --help, -h and --version on standard output without touching a file,
# in a gateway that holds everything a real run would read or replace.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway
cp "$FIXTURES/pellith/NAMES.ZER" "$FIXTURES/pellith/AREAS.ZER" .
zc_message 'Hallo\r\n' 'EMP: /FIDO/TEST' 'ABS: hans@box.zer' 'BET: Test' \
    'EDA: 20261220120000W+1' 'MID: 1@box.zer' >spool/PUFFER.ZER

version=$(sed -n 's/^project(Kestrune VERSION \([0-9.]*\).*/\1/p' "$KESTRUNE_SOURCE/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

snapshot() {
    find . -path ./out.txt -prune -o -path ./err.txt -prune -o -path './tree.*' -prune -o \
        -print | LC_ALL=C sort | while read -r entry; do
        if [ -f "$entry" ]; then printf '%s %s\n' "$entry" "$(cksum <"$entry")"; else echo "$entry"; fi
    done
}
snapshot >tree.before

# program, argument, exit code, a line of its usage text (the converters show their banner first)
while read -r program argument code first; do
    run "$KESTRUNE_BIN/$program" $argument
    [ "$rc" = "$code" ] || fail "$program $argument: exit code $rc, expected $code"
    case "$argument" in
        --version)
            printf '%s (Kestrune) %s\n' "$program" "$version" >expected.txt
            cmp -s expected.txt out.txt || fail "$program --version: $(cat out.txt)"
            rm expected.txt ;;
        *)
            expect_in out.txt "$first" ;;
    esac
    [ ! -s err.txt ] || fail "$program $argument wrote to the error output: $(cat err.txt)"
    snapshot >tree.after
    cmp -s tree.before tree.after || fail "$program $argument changed files: $(diff tree.before tree.after)"
done <<'TABLE'
orlivan --help 21 Aufruf:
orlivan -h 21 Aufruf:
orlivan --version 0
brisolt --help 21 brisolt fidopacket [Optionen]
brisolt -h 21 brisolt fidopacket [Optionen]
brisolt --version 0
dunmarr --help 0 Aufruf: DUNMARR.EXE [Z,F]
dunmarr -h 0 Aufruf: DUNMARR.EXE [Z,F]
dunmarr --version 0
pellith --help 1 Aufruf: PELLITH.EXE
pellith -h 1 Aufruf: PELLITH.EXE
pellith anything 1 Aufruf: PELLITH.EXE
pellith --version 0
pktdump --help 0 usage: pktdump PACKET...
pktdump -h 0 usage: pktdump PACKET...
pktdump --version 0
helpc --help 0 usage: helpc SOURCE OUTPUT
helpc -h 0 usage: helpc SOURCE OUTPUT
helpc --version 0
tessaro --help 0 Parameter: TESSARO.EXE [Datei-Name]
tessaro -h 0 Parameter: TESSARO.EXE [Datei-Name]
tessaro --version 0
TABLE
