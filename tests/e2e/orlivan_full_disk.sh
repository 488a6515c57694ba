# A full disk: the run ends with 23, and its error is not lost. The unfinished packet is removed
# before the error is logged, so the log line fits again; a line that the log file cannot take
# goes to the error output. Runs in a mount namespace of its own, on a 1 MB tmpfs.
. "$(dirname "$0")/lib/common.sh"
if [ "${KESTRUNE_FULL_DISK_NAMESPACE:-}" != yes ]; then
    if ! unshare -rm true 2> /dev/null; then
        echo "SKIP: no mount namespace can be made here (unshare -rm)"
        exit 77
    fi
    KESTRUNE_FULL_DISK_NAMESPACE=yes exec unshare -rm sh "$0"
fi
make_gateway
trap 'cd /; umount "$GW/disk" 2> /dev/null; rm -rf "$GW"' EXIT
mkdir disk
mount -t tmpfs -o size=1m tmpfs disk
cp KESTRUNE.CFG AREAS.TXT USER.TXT disk/
cd disk
mkdir zcout fidoout spool

body=$(head -c 900000 /dev/zero | tr '\0' 'x')
printf 'Flags = Splitting\r\n' >> KESTRUNE.CFG
zc_message "$body" "ABS: hugo@MEINEBOX.ZER" "BET: Gross" "EDA: 19960305060809S+1" \
    "EMP: /Z-NETZ/TEST" "MID: 1@meinebox.zer" > spool/puffer.zer

# The outputs stay outside the full disk.
run_on_disk() {
    set +e
    "$KESTRUNE_BIN/orlivan" spool/puffer.zer > "$GW/out.txt" 2> "$GW/err.txt"
    rc=$?
    set -e
}

run_on_disk
expect_rc 23
expect_in orlivan.log "Fehler beim Schreiben von fidoout\\00000000.pkt!"
[ -z "$(ls -A fidoout)" ] || fail "left in fidoout: $(ls -A fidoout)"
[ ! -e mid.dat ] || fail "mid.dat was written"

# With the disk filled to the last byte not even the log line fits: it is on the error output.
rm orlivan.log
head -c 2000000 /dev/zero > filler 2> /dev/null || true
run_on_disk
expect_rc 23
expect_in "$GW/err.txt" "Fehler beim Schreiben von fidoout\\00000000.pkt!"
[ -z "$(ls -A fidoout)" ] || fail "left in fidoout: $(ls -A fidoout)"
