# Helpers of the end-to-end tests that run crashmail as the gateway's packet partner 2:240/1.
# Source it after common.sh.

# Makes a crashmail set-up in the absolute directory DIR: its directories, and crashmail.prefs
# with the gateway 2:240/5 (password "geheim") and each further NODE (no password) as nodes, the
# netmail and bad areas and FLEA.GER exported to all of them. crashmail wants absolute paths;
# everything it writes (log, dupe and statistics files, its lock file beside the configuration)
# stays in DIR. Tests add their own areas at the end of DIR/crashmail.prefs.
# crashmail_setup DIR [NODE...]
crashmail_setup() {
    cm=$1
    shift
    mkdir -p "$cm/inbound" "$cm/outbound" "$cm/tmp" "$cm/netmail" "$cm/bad" "$cm/flea"
    {
        cat << EOF
SYSOP "Erna Elch"
LOGFILE "$cm/crashmail.log"
LOGLEVEL 3
DUPEFILE "$cm/dupes" 200
DUPEMODE BAD
DEFAULTZONE 2
INBOUND "$cm/inbound"
OUTBOUND "$cm/outbound"
TEMPDIR "$cm/tmp"
CREATEPKTDIR "$cm/tmp"
PACKETDIR "$cm/outbound"
STATSFILE "$cm/stats"
NOROUTE
CHECKPKTDEST
AKA 2:240/1
DOMAIN "FidoNet"
NODE 2:240/5 "" "geheim"
EOF
        for node in "$@"; do
            printf 'NODE %s "" ""\n' "$node"
        done
        cat << EOF
NETMAIL "NETMAIL" 2:240/1 MSG "$cm/netmail"
AREA "BAD" 2:240/1 MSG "$cm/bad"
AREA "FLEA.GER" 2:240/1 MSG "$cm/flea"
EOF
        exports="2:240/5"
        for node in "$@"; do
            exports="$exports $node"
        done
        echo "EXPORT $exports"
    } > "$cm/crashmail.prefs"
}

# Tosses the packets in the inbound of the set-up in DIR: crashmail_toss DIR
crashmail_toss() {
    run crashmail SETTINGS "$1/crashmail.prefs" TOSS
    expect_rc 0
}
