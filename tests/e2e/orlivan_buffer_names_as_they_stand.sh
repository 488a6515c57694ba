# A buffer named on the command line is taken as it stands: a spool file whose name holds a
# backslash is converted, also when Dunmarr hands it over, and never a file outside the spool
# that the mapped name would reach.
. "$(dirname "$0")/lib/common.sh"
make_gateway

message() { # BODY MID
    zc_message "$1" "ABS: hugo@MEINEBOX.ZER" "BET: Test" "EDA: 19960305060809S+1" \
        "EMP: /Z-NETZ/TEST" "MID: $2@meinebox.zer"
}

message 'Aus dem Spool\r\n' 1 > 'spool/back\slash.zer'
run "$KESTRUNE_BIN/dunmarr" F
expect_rc 0
[ "$(packets | wc -l)" -eq 1 ] || fail "packets: $(packets)"
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > dump.txt
expect_in dump.txt "| Aus dem Spool"
expect_not_in orlivan.log "nicht gefunden"

# Beside a subdirectory zz, the mapped name zz/../../x.zer would be the x.zer outside the spool.
rm fidoout/* 'spool/back\slash.zer'
mkdir spool/zz
message 'Im Spool\r\n' 2 > 'spool/zz\..\..\x.zer'
message 'Ausserhalb\r\n' 3 > x.zer
run "$KESTRUNE_BIN/orlivan" 'spool/zz\..\..\x.zer'
expect_rc 0
"$KESTRUNE_BIN/pktdump" "fidoout/$(packets)" > dump.txt
expect_in dump.txt "| Im Spool"
expect_not_in dump.txt "Ausserhalb"
