# Helpers of the end-to-end tests for Fido packets and ZConnect buffers: writing test packets,
# readdressing Orlivan's packets to the gateway, and showing a ZConnect buffer message by message.
# Source it after common.sh. Binary edits use perl, which every Debian system has.

# Two bytes, little-endian: le16 NUMBER
le16() {
    printf "\\$(printf '%03o' $(($1 & 255)))\\$(printf '%03o' $(($1 >> 8 & 255)))"
}

# A type 2 packet header: pkt_header ORIGZONE:ORIGNET/ORIGNODE DESTZONE:DESTNET/DESTNODE PASSWORD
pkt_header() {
    set -- "$(echo "$1" | tr ':/' '  ')" "$(echo "$2" | tr ':/' '  ')" "$3"
    set -- $1 $2 "$3"
    le16 "$3"; le16 "$6"                       # nodes
    head -c 12 /dev/zero                       # date
    le16 0; le16 2                             # baud, packet type
    le16 "$2"; le16 "$5"                       # nets
    le16 0                                     # product code and revision
    printf '%s' "$7"; head -c $((8 - ${#7})) /dev/zero
    le16 "$1"; le16 "$4"                       # zones
    head -c 20 /dev/zero
}

# One packed message: pkt_message ORIGNET/ORIGNODE DESTNET/DESTNODE ATTRIBUTE DATE TO FROM
# SUBJECT TEXT, the text expanded by printf %b (\r, \001 and \ooo work).
pkt_message() {
    set -- "$(echo "$1" | tr '/' ' ')" "$(echo "$2" | tr '/' ' ')" "$3" "$4" "$5" "$6" "$7" "$8"
    orig=$1 dest=$2
    set -- $orig $dest "$3" "$4" "$5" "$6" "$7" "$8"
    le16 2; le16 "$2"; le16 "$4"; le16 "$1"; le16 "$3"; le16 "$5"; le16 0
    printf '%s' "$6"; head -c $((20 - ${#6})) /dev/zero
    printf '%s\0%s\0%s\0' "$7" "$8" "$9"
    shift 9
    printf '%b\0' "$1"
}

pkt_end() {
    le16 0
}

# Orlivan's packet turned round, as if the packet partner had sent it to the gateway: the
# header's origin and destination swap places. readdress_packet IN OUT
readdress_packet() {
    perl -0777 -e '
        local $/; open my $in, "<:raw", $ARGV[0] or die; my $p = <$in>;
        for my $pair ([0, 2], [20, 22], [34, 36], [46, 48], [50, 52]) {
            my ($a, $b) = @$pair;
            my $x = substr($p, $a, 2);
            substr($p, $a, 2) = substr($p, $b, 2);
            substr($p, $b, 2) = $x;
        }
        open my $out, ">:raw", $ARGV[1] or die; print $out $p;' "$1" "$2"
}

# The packet without its ORIGID kludge lines: drop_origid IN OUT
drop_origid() {
    perl -0777 -pe 's/\x01ORIGID:[^\r]*\r//g' < "$1" > "$2"
}

# The packet without the kludges that mark the gateway's own mail, ORIGID and PATH:
# drop_own_marks IN OUT
drop_own_marks() {
    perl -0777 -pe 's/\x01(ORIGID|PATH):[^\r]*\r//g' < "$1" > "$2"
}

# Shows a ZConnect buffer: for every message a line "== N", its header lines, and a line
# "BODY " with the body, CR and LF written as \r and \n. zc_show BUFFER
zc_show() {
    LC_ALL=C perl -e '
        local $/; open my $in, "<:raw", $ARGV[0] or die "cannot read $ARGV[0]"; my $b = <$in>;
        my $n = 0;
        while (length $b) {
            my $end = index($b, "\r\n\r\n");
            die "no header end\n" if $end < 0;
            my $header = substr($b, 0, $end);
            $header =~ s/\r\n/\n/g;
            my ($len) = $header =~ /^LEN: (\d+)$/m;
            die "no LEN\n" unless defined $len;
            my $body = substr($b, $end + 4, $len);
            die "short body\n" if length($body) != $len;
            $b = substr($b, $end + 4 + $len);
            $n++;
            $body =~ s/\r/\\r/g;
            $body =~ s/\n/\\n/g;
            print "== $n\n$header\nBODY $body\n";
        }' "$1"
}

# The header value of message N in zc_show's output: zc_field SHOWN N NAME
zc_field() {
    awk -v n="$2" -v name="$3: " '
        /^== / { current = substr($0, 4) }
        current == n && index($0, name) == 1 { print substr($0, length(name) + 1); exit }' "$1"
}

# The buffers in zcout, one per line.
buffers() {
    ls zcout | grep -i '\.zco$' || true
}

# Writes puffer.zer, a buffer of one echomail to FLEA.GER, and packet.pkt, a packet from the
# packet partner with one echomail to KESTRUNE.TEST: one input for each converter.
one_input_each() {
    zc_message 'Text\r\n' "ABS: hugo@MEINEBOX.ZER" "BET: x" "EDA: 19960305060809S+1" \
        "MID: 1@meinebox.zer" "EMP: /FIDO/FLEA_GER" > puffer.zer
    {
        pkt_header 2:240/1 2:240/5 geheim
        pkt_message 240/7 240/5 0 "05 Mar 96  07:08:09" "All" "Erna Elch" "Hallo" \
            "AREA:KESTRUNE.TEST\rText\r * Origin: Erna (2:240/7)\r"
        pkt_end
    } > packet.pkt
}
