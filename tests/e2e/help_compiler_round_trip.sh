#!/bin/sh
# A help source compiled by helpc shows every topic, at widths 40 and 5, exactly as the help
# reader lays it out: wrapped and verbatim lines, colour codes, links across paragraphs.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway help

run "$KESTRUNE_BIN/helpc" sample.hlpsrc sample.hlp
expect_rc 0
[ "$(head -c 4 sample.hlp)" = FBHF ] || fail "sample.hlp lacks the magic"

for shown in 1:40 1:5 2:40 3:40 4:40; do
    context=${shown%:*}
    width=${shown#*:}
    LC_ALL=C.UTF-8 run "$KESTRUNE_BIN/helpc" --show sample.hlp "$context" "$width"
    expect_rc 0
    expected="show_${context}_${width}.txt"
    cmp out.txt "$expected" || fail "topic $context at width $width: $(diff out.txt "$expected")"
done

# Without a UTF-8 locale the code page 437 bytes come out as they stand: the blank inside the
# link text "Seite zwei" is byte FF.
LC_ALL=C run "$KESTRUNE_BIN/helpc" --show sample.hlp 1 40
expect_rc 0
sed -n 5p out.txt > line.txt
printf 'und auf Seite\377zwei verweist.\n' > expected.txt
cmp line.txt expected.txt || fail "line 4 of topic 1 is $(hex_of line.txt)"

# Contexts may be given in hexadecimal.
LC_ALL=C.UTF-8 run "$KESTRUNE_BIN/helpc" --show sample.hlp 0x2 40
expect_rc 0
cmp out.txt show_2_40.txt || fail "context 0x2 differs from context 2"
