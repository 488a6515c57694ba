#!/bin/sh
# With DoneDir and BadDir set, Dunmarr moves each spool file by its converter's exit code: 0 to
# DoneDir, 20 and 25 to BadDir, every other code leaves it for the next run. A taken name in the
# target gets a suffix and nothing is replaced. Each move and each file left is one line, and
# the exit code is 1 as soon as one converter ended with anything but 0 or 24. The spool is
# listed once, so a file that arrives during the run waits for the next; dot names are skipped.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

# A converter that ends with the number on the first line of its file; on "trigger" it drops a
# new file into the spool, as the mail software would during a run.
cat >orlivan <<'STUB'
#!/bin/sh
printf '%s\n' "$1" >>calls.txt
case "$1" in *trigger*) printf '0\n' >spool/late.pkt ;; esac
exit "$(head -n 1 "$1")"
STUB
chmod +x orlivan
rm spool/*
mkdir done bad
crlf 'FileInDir = spool' 'DoneDir = done' 'BadDir = bad\' >KESTRUNE.CFG

# code file-name destination
cat >table.txt <<'EOF2'
0 ok.pkt done
20 damaged.zer bad
25 foreign.pkt bad
24 other.pkt spool
3 setup.zer spool
21 usage.zer spool
22 missing.zer spool
23 full.zer spool
137 killed.zer spool
0 trigger.zer done
0 back\slash.zer done
EOF2
while read -r code name where; do
    printf '%s\n' "$code" >"spool/$name"
done <table.txt
printf '0\n' >spool/.incoming.tmp

run "$KESTRUNE_BIN/dunmarr" F
expect_rc 1
while read -r code name where; do
    case $where in
        spool) expect_in out.txt "Datei spool/$name bleibt im Spool (Returnwert $code)." ;;
        *) expect_in out.txt "Datei spool/$name nach $where/$name verschoben (Returnwert $code)." ;;
    esac
    [ -f "$where/$name" ] || fail "$name (exit code $code) is not in $where"
done <table.txt
[ "$(wc -l <out.txt)" -eq "$(wc -l <table.txt)" ] || fail "not one line per file: $(cat out.txt)"
expect_not_in calls.txt ".incoming.tmp"
expect_not_in calls.txt "late.pkt"
[ -f spool/late.pkt ] && [ -f spool/.incoming.tmp ] || fail "a waiting file is gone"

# Only 0 and 24 left: exit code 0. The name taken in DoneDir (also by a dangling link and a
# directory) gets the next free suffix; what held the names is unchanged.
rm spool/*.zer calls.txt
printf 'older\n' >done/late.pkt
ln -s nowhere done/late.pkt.1
mkdir done/late.pkt.2
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
expect_in out.txt "Datei spool/late.pkt nach done/late.pkt.3 verschoben (Returnwert 0)."
expect_in out.txt "Datei spool/other.pkt bleibt im Spool (Returnwert 24)."
[ "$(cat done/late.pkt)" = older ] || fail "a file in DoneDir was replaced"
[ -L done/late.pkt.1 ] && [ ! -e nowhere ] || fail "the link in DoneDir was touched"
[ "$(cat done/late.pkt.3)" = 0 ] || fail "the moved file is not in done/late.pkt.3"
[ "$(ls spool)" = other.pkt ] || fail "spool holds: $(ls spool)"

# A target directory that is missing leaves the file where it is, says so, and counts as failure.
rm -r bad
printf '20\n' >spool/broken.zer
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 1
expect_in out.txt "Datei spool/broken.zer konnte nicht nach bad\\ verschoben werden (Returnwert 20)!"
[ -f spool/broken.zer ] || fail "the file that could not be moved is gone"

# DoneDir naming the spool itself would only rename the file there, and the next run would send
# it again: the key is not used, with a warning.
mkdir bad
crlf 'FileInDir = spool' 'DoneDir = ./spool/' 'BadDir = bad\' >KESTRUNE.CFG
rm spool/*
printf '0\n' >spool/again.zer
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
expect_in out.txt "Warnung: ./spool/ ist das Spoolverzeichnis und wird nicht benutzt!"
[ "$(ls spool)" = again.zer ] || fail "spool holds: $(ls spool)"
