#!/bin/sh
# Two Dunmarrs started at once over one spool (here one per direction, as two timers would start
# them): the second waits on dunmarr.lck until the first has moved its last file, so no spool file
# is ever handed to two converters. The lock is held while the converters run. When the lock file
# cannot be made, Dunmarr says so in one line and runs without it.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway dunmarr

# Converters that take their time, note each file and whether dunmarr.lck was held meanwhile,
# and end with 0, so that every file goes to DoneDir.
for converter in orlivan brisolt; do
    cat >"$converter" <<STUB
#!/bin/sh
if flock -n dunmarr.lck true 2>/dev/null; then held=free; else held=held; fi
printf '%s %s %s\n' "\$1" "$converter" "\$held" >>calls.txt
sleep 0.2
exit 0
STUB
    chmod +x "$converter"
done
rm spool/*
mkdir done
crlf 'FileInDir = spool' 'DoneDir = done' >KESTRUNE.CFG
for name in a.zer b.pkt c.zer d.pkt e.zer f.pkt; do
    printf 'x\n' >"spool/$name"
done

"$KESTRUNE_BIN/dunmarr" F >out1.txt 2>err1.txt &
first=$!
"$KESTRUNE_BIN/dunmarr" Z >out2.txt 2>err2.txt &
second=$!
wait $first || fail "dunmarr F ended with $? ($(cat out1.txt))"
wait $second || fail "dunmarr Z ended with $? ($(cat out2.txt))"

duplicates=$(cut -d ' ' -f 1 calls.txt | sort | uniq -d)
[ -z "$duplicates" ] || fail "handed twice: $duplicates ($(cat calls.txt))"
[ "$(wc -l <calls.txt)" -eq 6 ] || fail "not every file converted once: $(cat calls.txt)"
expect_not_in calls.txt " free"
[ "$(ls done | tr '\n' ' ')" = "a.zer b.pkt c.zer d.pkt e.zer f.pkt " ] ||
    fail "done holds: $(ls done)"
[ -z "$(ls spool)" ] || fail "spool holds: $(ls spool)"
[ ! -s err1.txt ] && [ ! -s err2.txt ] || fail "stderr: $(cat err1.txt err2.txt)"

# A lock file that cannot be made (its name a link into nowhere): one warning, and the run goes on.
rm calls.txt
rm dunmarr.lck
ln -s "$GW/missing/dunmarr.lck" dunmarr.lck
printf 'x\n' >spool/g.zer
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
expect_in err.txt "Warnung: Datei dunmarr.lck konnte nicht gesperrt werden!"
[ "$(wc -l <err.txt)" -eq 1 ] || fail "not one warning: $(cat err.txt)"
expect_in out.txt "Datei spool/g.zer nach done/g.zer verschoben (Returnwert 0)."
