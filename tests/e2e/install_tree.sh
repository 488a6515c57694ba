#!/bin/sh
# cmake --install into a gateway directory that is already set up: the programs, the help file,
# a manual page for each installed program, kestrune.cfg(5), the example files and the systemd
# units arrive, and the gateway's own KESTRUNE.CFG, AREAS.TXT and USER.TXT stay byte for byte as
# they were.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
: "${KESTRUNE_BUILD:?KESTRUNE_BUILD must name the build directory}"
make_gateway

for file in KESTRUNE.CFG AREAS.TXT USER.TXT; do cksum <"$file" >"$file.sum"; done
set +e
"${KESTRUNE_CMAKE:-cmake}" --install "$KESTRUNE_BUILD" --prefix "$GW" >install.log 2>&1
status=$?
set -e
[ "$status" = 0 ] || fail "cmake --install ended with $status: $(cat install.log)"

for file in KESTRUNE.CFG AREAS.TXT USER.TXT; do
    cksum <"$file" | cmp -s - "$file.sum" || fail "installing changed $file"
done

for program in orlivan dunmarr pellith pktdump kestrune-init; do
    [ -x "$program" ] || fail "$program is not installed"
done
[ -f tessaro.hlp ] || fail "tessaro.hlp is not installed"
[ ! -e helpc ] || fail "the build tool helpc is installed"
# The package's layout stays out of a gateway directory.
for packaged in bin share lib; do
    [ ! -e "$packaged" ] || fail "the package's $packaged/ is installed into the gateway directory"
done

for example in KESTRUNE.CFG.example AREAS.TXT.example USER.TXT.example; do
    cmp -s "$KESTRUNE_SOURCE/examples/install/$example" "$example" || fail "$example is not installed"
done

# The helpers for crashmail and logrotate: to-spool ready to run from the gateway directory.
[ -x to-spool ] && cmp -s "$KESTRUNE_SOURCE/examples/crashmail/to-spool" to-spool ||
    fail "to-spool is not installed as a program"
cmp -s "$KESTRUNE_SOURCE/examples/logrotate/kestrune" kestrune.logrotate ||
    fail "kestrune.logrotate is not installed"

# The package's systemd units, made to run the programs of the gateway directory: the service's
# command, run in the gateway directory, converts in both directions there, and both units
# verify where systemd-analyze is installed.
for unit in kestrune@.service kestrune@.timer; do
    [ -f "systemd/$unit" ] || fail "systemd/$unit is not installed"
done
command=$(sed -n "s/^ExecStart=\/bin\/sh -c '\(.*\)'\$/\1/p" systemd/kestrune@.service | sed 's/\$\$/$/g')
case $command in *./dunmarr*) ;; *) fail "the service does not run ./dunmarr: $command" ;; esac
run sh -c "$command"
expect_rc 0
if command -v systemd-analyze >/dev/null 2>&1; then
    mkdir units
    for unit in service timer; do cp "systemd/kestrune@.$unit" "units/kestrune@srv-gateway.$unit"; done
    SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no units/kestrune@srv-gateway.service \
        units/kestrune@srv-gateway.timer >verify.txt 2>&1 || fail "systemd-analyze: $(cat verify.txt)"
fi

# A page for every installed program and for none that is missing.
for program in orlivan brisolt dunmarr pellith pktdump tessaro kestrune-init helpc; do
    if [ -e "$program" ]; then
        cmp -s "$KESTRUNE_SOURCE/man/$program.1" "man/man1/$program.1" ||
            fail "man/man1/$program.1 is not installed"
    else
        [ ! -e "man/man1/$program.1" ] || fail "man/man1/$program.1 is installed without $program"
    fi
done
cmp -s "$KESTRUNE_SOURCE/man/kestrune.cfg.5" man/man5/kestrune.cfg.5 ||
    fail "man/man5/kestrune.cfg.5 is not installed"

# man finds the pages below the gateway directory.
if command -v man >/dev/null 2>&1; then
    [ "$(man -M "$GW/man" -w orlivan)" = "$GW/man/man1/orlivan.1" ] || fail "man -M does not find orlivan(1)"
    [ "$(man -M "$GW/man" -w 5 kestrune.cfg)" = "$GW/man/man5/kestrune.cfg.5" ] ||
        fail "man -M does not find kestrune.cfg(5)"
fi
