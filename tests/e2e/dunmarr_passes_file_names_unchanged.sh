#!/bin/sh
# Every file name reaches the converter as one unchanged argument behind the incoming
# directory; no shell ever sees it, so quotes, separators and substitutions do nothing.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

rm spool/0A1B2C3D.PKT
set -- \
    'a b  c.pkt' \
    'x;touch pwned-semicolon' \
    "it's.pkt" \
    'say "hi".pkt' \
    '$(touch pwned-subst)' \
    '`touch pwned-backtick`' \
    '-t' \
    'back\slash' \
    '*' \
    'tab	name' \
    'gr'"$(printf '\201')"'n.pkt'
for name in "$@"; do
    : >"spool/$name"
done

run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
# Expected records in byte order of the names.
for name in "$@"; do printf '%s\n' "$name"; done | LC_ALL=C sort |
    while IFS= read -r name; do printf './orlivan|1|spool/%s\n' "$name"; done >expected.txt
cmp -s expected.txt calls.txt || fail "arguments differ: $(cat calls.txt)"
for trap_file in pwned-semicolon pwned-subst pwned-backtick spool/pwned-subst; do
    [ ! -e "$trap_file" ] || fail "a file name was run as a command: $trap_file"
done

# A backslash in the configured directory separates; the directory is found whatever its
# letter case, and a file's own name is kept byte for byte.
mv spool SPOOL
mkdir SPOOL/In
: >SPOOL/In/'q"uote $(x)'
crlf 'FileInDir = spool\in\' >kestrune.cfg
rm KESTRUNE.CFG calls.txt
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
printf '%s\n' './orlivan|1|SPOOL/In/q"uote $(x)' >expected.txt
cmp -s expected.txt calls.txt || fail "arguments differ: $(cat calls.txt)"
