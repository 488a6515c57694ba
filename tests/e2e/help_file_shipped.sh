#!/bin/sh
# The build ships tessaro.hlp with a topic for every help context of the setup program, and
# installing puts it flat into the installation directory.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway help

help="$KESTRUNE_BIN/tessaro.hlp"
[ -f "$help" ] || fail "the build made no tessaro.hlp"
contexts="99 100 20027 0xFF10 0xFF11 0xFF12 0xFF13 0xFF14"
n=20001
while [ $n -le 20021 ]; do
    contexts="$contexts $n"
    n=$((n + 1))
done
for context in $contexts; do
    for width in 46 74; do
        LC_ALL=C.UTF-8 run "$KESTRUNE_BIN/helpc" --show "$help" "$context" "$width"
        expect_rc 0
        expect_not_in out.txt 'No help for this topic link.'
        [ "$(sed -n 2p out.txt)" != "" ] || fail "topic $context begins with an empty line"
    done
done

run cmake --install "$KESTRUNE_BIN/.." --prefix "$GW/installed"
expect_rc 0
cmp "$GW/installed/tessaro.hlp" "$help" || fail "tessaro.hlp is not installed flat"
