# A real tosser takes Orlivan's packet, with the plain and with the extended packet header:
# crashmail, knowing the gateway 2:240/5 by its packet password and checking that the packet is
# addressed to it, files the echomail in its two areas and the netmail (to a node, a point,
# another zone, a mapped box; plain and uuencoded) in its netmail area, each with its names,
# subject, date and addresses, and nothing as bad or duplicate. A gate command becomes an answer
# in the reply buffer, not a message in the packet. The CHRS kludge of Chrs = IBMPC changes
# nothing else.
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/crashmail.sh"
make_gateway
export LC_ALL=C
need_tool crashmail crashmail

# Writes one ZConnect message whose body is a file: zc_file_message BODY-FILE HEADER-LINE...
zc_file_message() {
    body=$1
    shift
    for header in "$@"; do printf '%s\r\n' "$header"; done
    printf 'LEN: %s\r\n\r\n' "$(wc -c < "$body" | tr -d ' ')"
    cat "$body"
}

# --- The buffer -------------------------------------------------------------------------------

# Every byte value once, so that the uuencoding has full lines and a short last one.
i=0
while [ "$i" -lt 256 ]; do
    printf "\\$(printf '%03o' "$i")"
    i=$((i + 1))
done > bild.bin
printf 'Hier ist das Bild.\r\n' > kommentar.txt
cat kommentar.txt bild.bin > bild.body
printf '\000\001\002 Kestrune\r\n\032\377' > daten.bin

hugo="ABS: hugo@MEINEBOX.ZER (Hugo Hase)"
{
    zc_message 'Wer hat einen Floh?\r\nHugo\r\n' "$hugo" "BET: Flohmarkt" \
        "EDA: 19960305060809S+1" "MID: 1@meinebox.zer" \
        "EMP: /FIDO/FLEA_GER" "EMP: /Z-NETZ/KESTRUNE/TEST"
    zc_message 'Ich!\r\n' "$hugo" "BET: Re: Flohmarkt" "EDA: 19960305070809S+1" \
        "MID: 2@meinebox.zer" "BEZ: 1@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST" \
        "F-TO: Erna Elch"
    zc_message 'Hallo Erna\r\n' "$hugo" "BET: Netmail an den Knoten" \
        "EDA: 19960305080809S+1" "MID: 3@meinebox.zer" "EMP: Erna_Elch@f1.n240.z2.fidonet.org"
    zc_message 'Hallo Paul\r\n' "$hugo" "BET: Netmail an einen Point" \
        "EDA: 19960305090809S+1" "MID: 4@meinebox.zer" \
        "EMP: Paul_Punkt@p3.f1.n240.z2.fidonet.org"
    zc_message 'Hallo Zora\r\n' "$hugo" "BET: Netmail nach Zone 1" \
        "EDA: 19960305100809S+1" "MID: 5@meinebox.zer" "EMP: Zora_Zone@f56.n234.z1.fidonet.org"
    zc_message 'Hallo Nina\r\n' "ABS: otto@FREMDBOX.ZER" "BET: Netmail zum Nachbarn" \
        "EDA: 19960305110809S+1" "MID: 6@fremdbox.zer" "EMP: Nina_Nachbar@p2.nachbar.zer"
    zc_file_message bild.body "$hugo" "BET: Ein Bild" "EDA: 19960305120809S+1" \
        "MID: 7@meinebox.zer" "EMP: Erna_Elch@f1.n240.z2.fidonet.org" "TYP: BIN" \
        "FILE: bild.bin" "KOM: $(wc -c < kommentar.txt | tr -d ' ')"
    zc_file_message daten.bin "$hugo" "BET: Daten" "EDA: 19960305130809S+1" \
        "MID: 8@meinebox.zer" "EMP: /Z-NETZ/KESTRUNE/TEST" "TYP: BIN" "FILE: daten.bin"
    zc_message 'egal\r\n' "$hugo" "BET: Ping" "EDA: 19960305140809S+1" \
        "MID: 9@meinebox.zer" "EMP: Gate@f5.n240.z2.fidonet.org"
} > puffer.zer

# --- Reading crashmail's message base (*.msg: a 190-byte header, then the text) --------------

# crashmail ends with 0 even when it refuses a packet or a message; its log says why.
toss_failed() {
    cat "$CM/crashmail.log" >&2 || true
    fail "$*"
}

# A NUL-terminated header string: msg_string FILE OFFSET SIZE
msg_string() {
    dd if="$1" bs=1 skip="$2" count="$3" 2> /dev/null | tr '\000' '\n' | head -n 1
}

# A 16-bit little-endian header number: msg_word FILE OFFSET
msg_word() {
    od -An -v -tu1 -j "$2" -N 2 "$1" | {
        read -r low high
        echo $((low + 256 * high))
    }
}

# An address from the header's zone, net, node and point: msg_address FILE OFFSET...
msg_address() {
    printf '%s:%s/%s.%s' "$(msg_word "$1" "$2")" "$(msg_word "$1" "$3")" \
        "$(msg_word "$1" "$4")" "$(msg_word "$1" "$5")"
}

# The numbers of the stored messages of an area, first to last.
msg_numbers() {
    ls "$CM/$1" | sed -n 's/\.msg$//p' | sort -n
}

# One line per message of an area, first to last: from|to|subject|date, and for netmail also
# the origin and the destination address.
summary() {
    for number in $(msg_numbers "$1"); do
        file=$CM/$1/$number.msg
        printf '%s|%s|%s|%s' "$(msg_string "$file" 0 36)" "$(msg_string "$file" 36 36)" \
            "$(msg_string "$file" 72 72)" "$(msg_string "$file" 144 20)"
        if [ "$1" = netmail ]; then
            printf '|%s -> %s' "$(msg_address "$file" 178 172 168 182)" \
                "$(msg_address "$file" 176 174 166 180)"
        fi
        printf '\n'
    done
}

# The text of message N of an area, one line per CR, kludges shown as ^A: msg_text AREA N
soh=$(printf '\001')
msg_text() {
    tail -c +191 "$CM/$1/$2.msg" | tr -d '\n\000' | tr '\r' '\n' | sed "s/$soh/^A/g"
}

expect_summary() {
    summary "$1" > summary.txt
    printf '%s\n' "$2" > expected.txt
    cmp -s summary.txt expected.txt ||
        toss_failed "area $1 holds:
$(cat summary.txt)
expected:
$(cat expected.txt)"
}

# Fails unless the text of a stored message holds the line: expect_line AREA N LINE
expect_line() {
    msg_text "$1" "$2" > text.txt
    grep -F -x -q -- "$3" text.txt || toss_failed "message $2 in $1 lacks the line: $3"
}

# The bytes that the uuencoded lines on stdin stand for, as hex without blanks (like hex_of).
# Characters missing at the end of a line count as blanks, as for every uudecoder.
uudecode_hex() {
    while IFS= read -r line; do
        set -- $(printf '%s' "$line" | od -An -v -tu1)
        [ "$#" -gt 0 ] || continue
        count=$((($1 - 32) & 63))
        shift
        while [ "$count" -gt 0 ]; do
            c0=$(((${1:-32} - 32) & 63)) c1=$(((${2:-32} - 32) & 63))
            c2=$(((${3:-32} - 32) & 63)) c3=$(((${4:-32} - 32) & 63))
            for byte in $(((c0 << 2 | c1 >> 4) & 255)) $(((c1 << 4 | c2 >> 2) & 255)) \
                $(((c2 << 6 | c3) & 255)); do
                [ "$count" -gt 0 ] || break
                printf '%02x' "$byte"
                count=$((count - 1))
            done
            if [ "$#" -ge 4 ]; then shift 4; else shift "$#"; fi
        done
    done
}

# The binary content arrives whole: what stands between begin and end decodes to the file.
# expect_binary AREA N FILE
expect_binary() {
    msg_text "$1" "$2" | sed -n "/^begin 644 $3\$/,/^end\$/p" | sed '1d;$d' > uu.txt
    [ -s uu.txt ] || toss_failed "message $2 in $1 holds no uuencoded $3"
    [ "$(uudecode_hex < uu.txt)" = "$(hex_of "$3")" ] ||
        toss_failed "$3 in $1 message $2 decodes to $(uudecode_hex < uu.txt)"
}

# --- One run: convert, toss, check ------------------------------------------------------------

# Converts the buffer and tosses the packet into a fresh crashmail set-up: convert_and_toss NAME
convert_and_toss() {
    rm -f fidoout/* zcout/puffer.prv orlivan.log
    run "$KESTRUNE_BIN/orlivan" puffer.zer
    expect_rc 0
    [ ! -e orlivan.log ] || fail "orlivan logged: $(cat orlivan.log)"
    packet=$(packets)
    # crashmail tosses only names of eight hex digits and .pkt.
    case $packet in
    [0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f].pkt) ;;
    *) fail "packets: $(ls fidoout)" ;;
    esac
    "$KESTRUNE_BIN/pktdump" "fidoout/$packet" > dump.txt
    expect_in dump.txt "end of packet, 9 messages"
    expect_not_in dump.txt "Ping"

    # The one answer, to the gate command.
    tr -d '\r' < zcout/puffer.prv > answer.txt
    for line in "ABS: gate@testgate" "BET: Pong" "BEZ: 9@meinebox.zer" \
        "EMP: hugo@MEINEBOX.ZER (Hugo Hase)" "LEN: 24"; do
        grep -F -x -q -- "$line" answer.txt || fail "the gate answer lacks: $line"
    done
    [ "$(grep -c '^ABS: ' answer.txt)" = 1 ] || fail "answers: $(cat answer.txt)"
    printf 'ORLIVAN vom 29.04.1996\r\n' > pong.txt
    tail -c 24 zcout/puffer.prv > body.txt
    cmp -s body.txt pong.txt || fail "the gate answer ends with: $(cat body.txt)"

    CM=$GW/crashmail-$1
    crashmail_setup "$CM"
    mkdir "$CM/test"
    cat >> "$CM/crashmail.prefs" << EOF
AREA "KESTRUNE.TEST" 2:240/1 MSG "$CM/test"
EXPORT 2:240/5
EOF
    cp "fidoout/$packet" "$CM/inbound/"
    crashmail_toss "$CM"

    grep -F -q "Tossing $packet" "$CM/crashmail.log" || toss_failed "crashmail did not toss $packet"
    if grep '^!' "$CM/crashmail.log" > complaints.txt; then
        toss_failed "crashmail complained: $(cat complaints.txt)"
    fi
    [ -z "$(ls "$CM/inbound")" ] || toss_failed "left in the inbound: $(ls "$CM/inbound")"
    [ -z "$(ls "$CM/bad")" ] || toss_failed "bad messages: $(ls "$CM/bad")"
    [ -z "$(ls "$CM/outbound")" ] || toss_failed "routed away: $(ls "$CM/outbound")"
    grep -E -q 'Bad messages: +0 +Duplicate messages: +0' "$CM/crashmail.log" ||
        toss_failed "messages counted as bad or duplicate"
}

# Checks every message that crashmail stored in the last run.
check_message_base() {
    expect_summary flea 'Hugo Hase|All|Flohmarkt|05 Mar 96  07:08:09'
    expect_summary test 'Hugo Hase|All|Flohmarkt|05 Mar 96  07:08:09
Hugo Hase|Erna Elch|Re: Flohmarkt|05 Mar 96  08:08:09
Hugo Hase|All|Daten|05 Mar 96  14:08:09'
    expect_summary netmail 'Hugo Hase|Erna Elch|Netmail an den Knoten|05 Mar 96  09:08:09|2:240/5.0 -> 2:240/1.0
Hugo Hase|Paul Punkt|Netmail an einen Point|05 Mar 96  10:08:09|2:240/5.0 -> 2:240/1.3
Hugo Hase|Zora Zone|Netmail nach Zone 1|05 Mar 96  11:08:09|2:240/5.0 -> 1:234/56.0
otto%FREMDBOX|Nina Nachbar|Netmail zum Nachbarn|05 Mar 96  12:08:09|2:240/5.0 -> 2:240/7.2
Hugo Hase|Erna Elch|Ein Bild|05 Mar 96  13:08:09|2:240/5.0 -> 2:240/1.0'

    flea=$(msg_numbers flea)
    set -- $(msg_numbers test)
    test_floh=$1 test_reply=$2 test_daten=$3
    set -- $(msg_numbers netmail)
    net_node=$1 net_point=$2 net_zone=$3 net_map=$4 net_bild=$5

    expect_line flea "$flea" "Wer hat einen Floh?"
    expect_line flea "$flea" " * Origin: Kestrune Testgate (2:240/5)"
    expect_line test "$test_floh" "Wer hat einen Floh?"
    expect_line test "$test_reply" "Ich!"
    expect_line netmail "$net_node" "Hallo Erna"
    expect_line netmail "$net_point" "^ATOPT 3"
    expect_line netmail "$net_zone" "^AINTL 1:234/56 2:240/5"
    expect_line netmail "$net_map" "^ATOPT 2"
    expect_line netmail "$net_map" "Hallo Nina"
    expect_line netmail "$net_bild" "Hier ist das Bild."
    expect_line test "$test_daten" " * Origin: Kestrune Testgate (2:240/5)"
    expect_binary netmail "$net_bild" bild.bin
    expect_binary test "$test_daten" daten.bin

    # The reply in KESTRUNE.TEST names the message it answers in the same area.
    msg_text test "$test_floh" | grep -F '^AMSGID: ' | cut -d' ' -f2- > msgid.txt
    msg_text test "$test_reply" | grep -F '^AREPLY: ' | cut -d' ' -f2- > reply.txt
    if [ ! -s msgid.txt ] || ! cmp -s msgid.txt reply.txt; then
        toss_failed "REPLY $(cat reply.txt) does not name MSGID $(cat msgid.txt)"
    fi

    if grep -r -l -F "Ping" "$CM/netmail" "$CM/flea" "$CM/test" > ping.txt; then
        toss_failed "the gate command was tossed: $(cat ping.txt)"
    fi
}

convert_and_toss type2
check_message_base

printf 'Flags = SpecialPacket\r\n' >> KESTRUNE.CFG
convert_and_toss type2plus
check_message_base

printf 'Chrs = IBMPC\r\n' >> KESTRUNE.CFG
convert_and_toss chrs
check_message_base
expect_line flea "$(msg_numbers flea)" "^ACHRS: IBMPC 2"
