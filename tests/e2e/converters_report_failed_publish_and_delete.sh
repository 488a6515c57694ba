# When the finished packet or buffer cannot get its final name, the run ends with 23, removes
# its temporary file and says so; when that removal fails too, both converters log it, and the
# next run sweeps the file left behind. A buffer without messages whose removal fails is logged.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/fido.sh"
make_gateway

one_input_each
{ pkt_header 2:240/1 2:240/5 geheim; pkt_end; } > empty.pkt
printf '\007\000\000\000' > mid.dat

# What the run left in its output directory besides puffer.prv.
left_in() {
    ls "$1" | grep -v '^puffer.prv$' || true
}

# Both failures for one converter, the counter at 7:
# expect_publish_failures CONVERTER INPUT FINAL-EXTENSION TEMPORARY-EXTENSION DIRECTORY
expect_publish_failures() {
    log=$1.log
    # The rename fails: the temporary file goes, nothing is published, mid.dat stays.
    failing KESTRUNE_FAIL_RENAME=".$3" "$KESTRUNE_BIN/$1" "$2"
    expect_rc 23
    expect_in "$log" "Fehler beim Schreiben von $5\\00000007.$3!"
    [ -z "$(left_in "$5")" ] || fail "$1 left in $5: $(left_in "$5")"
    [ "$(hex_of mid.dat)" = "07000000" ] || fail "$1: mid.dat $(hex_of mid.dat)"
    # The rename and the removal fail: both are logged; the next run sweeps the file.
    failing KESTRUNE_FAIL_RENAME=".$3" KESTRUNE_FAIL_UNLINK=".$4" "$KESTRUNE_BIN/$1" "$2"
    expect_rc 23
    expect_in "$log" "Datei $5\\00000007.$4 konnte nicht gel"
    [ "$(left_in "$5")" = "00000007.$4" ] || fail "$1 left in $5: $(left_in "$5")"
    [ "$(hex_of mid.dat)" = "07000000" ] || fail "$1: mid.dat $(hex_of mid.dat)"
    run "$KESTRUNE_BIN/$1" "$2"
    expect_rc 0
    expect_in "$log" "Alte tempor"
    [ "$(left_in "$5")" = "00000007.$3" ] || fail "$1 left in $5: $(left_in "$5")"
    rm "$5/00000007.$3"
    printf '\007\000\000\000' > mid.dat
}

expect_publish_failures orlivan puffer.zer pkt tmp fidoout
expect_publish_failures brisolt packet.pkt zco zct zcout

# Brisolt: a packet without messages publishes nothing; the failed removal is said, exit 0.
failing KESTRUNE_FAIL_UNLINK=.zct "$KESTRUNE_BIN/brisolt" empty.pkt
expect_rc 0
expect_in brisolt.log "Datei zcout\\00000007.zct konnte nicht gel"
[ "$(left_in zcout)" = 00000007.zct ] || fail "zcout holds: $(left_in zcout)"
run "$KESTRUNE_BIN/brisolt" packet.pkt
expect_rc 0
[ "$(left_in zcout)" = 00000008.zco ] || fail "zcout holds: $(left_in zcout)"
