#!/bin/sh
# helpc reports bad help source with file and line and leaves an earlier help file alone;
# --show refuses files that are not help files; a wrong command line gets the usage text.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway help

run "$KESTRUNE_BIN/helpc" sample.hlpsrc out.hlp
expect_rc 0
cp out.hlp before.hlp

printf '%s\n' '@topic eins = 1' 'Siehe {dort|nirgends}.' '@topic zwei = 1' 'Nummer #x' > bad.hlpsrc
run "$KESTRUNE_BIN/helpc" bad.hlpsrc out.hlp
expect_rc 1
expect_in err.txt 'bad.hlpsrc:2: unknown link target "nirgends"'
expect_in err.txt 'bad.hlpsrc:3: context 1 is defined twice (first at line 1)'
expect_in err.txt 'bad.hlpsrc:4: "#" must begin a colour code'
cmp out.hlp before.hlp || fail "a failed compile changed the help file"

run "$KESTRUNE_BIN/helpc" missing.hlpsrc out.hlp
expect_rc 1
expect_in err.txt 'cannot read missing.hlpsrc'

printf 'FBHF' > short.hlp
for file in sample.hlpsrc short.hlp missing.hlp; do
    run "$KESTRUNE_BIN/helpc" --show "$file" 1 40
    expect_rc 2
    expect_in err.txt "$file is not a valid help file"
    [ ! -s out.txt ] || fail "--show printed a listing for $file"
done

for args in "" "--show out.hlp 1" "--show out.hlp x 40" "--show out.hlp 1 -4" \
    "--show out.hlp 70000 40" "a b c"; do
    # shellcheck disable=SC2086
    run "$KESTRUNE_BIN/helpc" $args
    expect_rc 3
    expect_in err.txt 'usage: helpc SOURCE OUTPUT'
done
