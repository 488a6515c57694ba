#!/bin/sh
# kestrune-init makes a gateway directory from its options: every row of the table either makes
# a directory whose configuration Orlivan loads without a warning, with the values given, or is
# refused with its message before anything is made. A directory that holds a configuration, or
# one that cannot be written, is refused and stays as it was.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"
make_gateway help
INIT=$KESTRUNE_BIN/kestrune-init
export LC_ALL=C.UTF-8

# The configuration's value for KEY (the first setting line, CR removed): value_of DIR KEY
value_of() {
    tr -d '\r' < "$1/KESTRUNE.CFG" | sed -n "s/^$2 *= //p" | head -n 1
}

# Orlivan lists the configuration of DIR with exit code 0 and no warning: it knows DoneDir and
# BadDir, and finds every directory that they and the other keys name.
loads_cleanly() {
    (cd "$1" && "$KESTRUNE_BIN/orlivan" > "$GW/listing.txt" 2> "$GW/warnings.txt") ||
        fail "orlivan ends with an error in $1: $(cat "$GW/warnings.txt")"
    [ ! -s "$GW/warnings.txt" ] ||
        fail "orlivan warns about the configuration in $1: $(cat "$GW/warnings.txt")"
}

REQUIRED="--name meinebox --box MEINEBOX.ZER --address 2:240/5 --hub 2:240/1"

# Each row: a label | the options (words, "_" stands for a blank inside a value) | the exit
# code | KEY=VALUE the configuration holds, or the text the error output holds.
table='made with the required settings|'"$REQUIRED"'|0|PacketEMP=2:240/1
the password and the gate id|'"$REQUIRED"' --password geheim --gate-id XY|0|PacketPW=geheim
the gate id is written|'"$REQUIRED"' --gate-id XY|0|GateID=XY
the = form and lists of addresses and boxes|--name=gate --box=GATE.ZER,_ALT.ZER --address=2:240/5,_2:240/500 --hub=2:240/1.0|0|ZCBoxAddress=2:240/5, 2:240/500
a point address|'"$REQUIRED"' --address 2:240/5.7|0|ZCBoxAddress=2:240/5.7
the origin and organisation given|'"$REQUIRED"' --origin Mein_Gateway --organisation Meine_Box|0|Origin=Mein Gateway
the default origin names the box|'"$REQUIRED"'|0|Origin=Kestrune-Gateway MEINEBOX.ZER
the spool keys|'"$REQUIRED"'|0|DoneDir=SPOOL/DONE/
the bad spool key|'"$REQUIRED"'|0|BadDir=SPOOL/BAD/
without the hub and without a terminal|--name meinebox --box MEINEBOX.ZER --address 2:240/5|2|--hub is missing
without anything|--password x|2|--name is missing
an address without a node|--name meinebox --box MEINEBOX.ZER --address 2:240 --hub 2:240/1|2|no Fido address
a hub in zone 0|--name meinebox --box MEINEBOX.ZER --address 2:240/5 --hub 0:240/1|2|no Fido address
a name of two words|--name mein_box --box MEINEBOX.ZER --address 2:240/5 --hub 2:240/1|2|one word
a password of eight characters|'"$REQUIRED"' --password 12345678|2|longer than 7
a password with a blank|'"$REQUIRED"' --password ge_heim|2|visible ASCII
a gate id of one character|'"$REQUIRED"' --gate-id X|2|exactly two
ten own addresses|--name meinebox --box MEINEBOX.ZER --address 2:1/1,2:1/2,2:1/3,2:1/4,2:1/5,2:1/6,2:1/7,2:1/8,2:1/9,2:1/10 --hub 2:240/1|2|more than 9
an unknown option|'"$REQUIRED"' --sysop Erna|2|unknown option --sysop
two directories|'"$REQUIRED"' other|2|only one directory'

row=0
echo "$table" | while IFS='|' read -r label options expected check; do
    row=$((row + 1))
    dir=$GW/row$row
    set -f
    set --
    for word in $options; do set -- "$@" "$(printf '%s' "$word" | tr _ ' ')"; done
    set +f
    set +e
    "$INIT" "$@" "$dir" > "$GW/out.txt" 2> "$GW/err.txt" < /dev/null
    rc=$?
    set -e
    [ "$rc" = "$expected" ] || fail "$label: exit code $rc, expected $expected: $(cat "$GW/err.txt")"
    if [ "$expected" = 0 ]; then
        key=${check%%=*}
        value=${check#*=}
        [ "$(value_of "$dir" "$key")" = "$value" ] ||
            fail "$label: $key is '$(value_of "$dir" "$key")', expected '$value'"
        for sub in ZCOUT FIDOOUT SPOOL SPOOL/DONE SPOOL/BAD; do
            [ -d "$dir/$sub" ] || fail "$label: no $sub/"
        done
        for list in AREAS.TXT USER.TXT; do
            cmp -s "$KESTRUNE_SOURCE/examples/install/$list.example" "$dir/$list" ||
                fail "$label: $list is not the example"
        done
        [ "$(ls -l "$dir/KESTRUNE.CFG" | cut -c1-10)" = "-rw-------" ] ||
            fail "$label: KESTRUNE.CFG is readable for others"
        [ -z "$(ls -A "$dir" | grep '^\.')" ] || fail "$label: a temporary file is left behind"
        grep -q "What to do next" "$GW/out.txt" || fail "$label: no next steps"
        loads_cleanly "$dir"
    else
        grep -qF -- "$check" "$GW/err.txt" || fail "$label: no '$check' in: $(cat "$GW/err.txt")"
        [ ! -e "$dir" ] || fail "$label: the directory was made all the same"
    fi
done

# A line end in a value would add a setting of its own to the file.
set +e
"$INIT" --name "meinebox
PacketEMP = 2:666/1" --box MEINEBOX.ZER --address 2:240/5 --hub 2:240/1 "$GW/injected" \
    > out.txt 2> err.txt < /dev/null
rc=$?
set -e
[ "$rc" = 2 ] || fail "a name with a line end: exit code $rc"
expect_in err.txt "control character"
[ ! -e "$GW/injected" ] || fail "a name with a line end made the directory"

# A bad password is refused without being shown.
run "$INIT" $REQUIRED --password zu-lang-geheim "$GW/secret"
expect_rc 2
expect_in err.txt "--password is longer than 7 characters"
expect_not_in err.txt "zu-lang-geheim"

# A text beyond ASCII is written in code page 437 (o umlaut is 0x94).
run "$INIT" $REQUIRED --origin "Gateway K$(printf '\303\266')ln" "$GW/umlaut"
expect_rc 0
value_of "$GW/umlaut" Origin > origin.txt
printf 'Gateway K\224ln\n' > expected.txt
cmp -s origin.txt expected.txt || fail "the origin is not code page 437: $(hex_of origin.txt)"

# A directory that holds a configuration, in any letter case, stays as it was.
mkdir "$GW/existing"
printf 'ZCOutDir = out/\r\n' > "$GW/existing/kestrune.cfg"
cksum < "$GW/existing/kestrune.cfg" > existing.sum
run "$INIT" $REQUIRED "$GW/existing"
expect_rc 1
expect_in err.txt "already holds a configuration (kestrune.cfg)"
cksum < "$GW/existing/kestrune.cfg" | cmp -s - existing.sum || fail "the configuration was changed"
[ "$(ls -A "$GW/existing")" = kestrune.cfg ] || fail "something was made beside the configuration"

# Lists that are there already are kept; the rest is made.
mkdir "$GW/lists"
printf 'FLEA.GER /FIDO/FLEA.GER\r\n' > "$GW/lists/areas.txt"
run "$INIT" $REQUIRED "$GW/lists"
expect_rc 0
expect_in out.txt "Kept the lists that were there already: areas.txt"
[ "$(cat "$GW/lists/areas.txt")" = "$(printf 'FLEA.GER /FIDO/FLEA.GER\r')" ] || fail "areas.txt was changed"
[ ! -e "$GW/lists/AREAS.TXT" ] || fail "a second area list was made"

# A directory that cannot be written. Permissions do not stop root, so as root this row is left
# out.
if [ "$(id -u)" != 0 ]; then
    mkdir "$GW/locked"
    chmod 555 "$GW/locked"
    run "$INIT" $REQUIRED "$GW/locked"
    expect_rc 1
    expect_in err.txt "cannot write into"
    run "$INIT" $REQUIRED "$GW/locked/below"
    expect_rc 1
    expect_in err.txt "cannot make the directory"
    chmod 755 "$GW/locked"
    [ -z "$(ls -A "$GW/locked")" ] || fail "something was made in the locked directory"
else
    echo "NOTE: running as root, the row of a directory that cannot be written is left out" >&2
fi
