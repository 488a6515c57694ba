# Shared helpers of the end-to-end tests: a scratch gateway directory and small checks.
# Each test sources this file, calls make_gateway, and works inside "$GW".

set -eu

: "${KESTRUNE_BIN:?KESTRUNE_BIN must name the build's bin directory}"
: "${KESTRUNE_SOURCE:?KESTRUNE_SOURCE must name the source tree}"
FIXTURES="$KESTRUNE_SOURCE/tests/fixtures"
export TZ=Europe/Berlin

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends the test as skipped (ctest's skip code 77) when the tool TOOL is not installed: for peer
# software that a packager's build machine need not have.
# need_tool TOOL DEBIAN-PACKAGE
need_tool() {
    command -v "$1" > /dev/null 2>&1 && return 0
    echo "SKIPPED: $1 is not installed (Debian package $2)" >&2
    exit 77
}

# Makes a fresh gateway directory from a fixture folder (default: tests/fixtures/gateway) and
# changes into it. The directory is removed when the test ends.
make_gateway() {
    GW=$(mktemp -d "${TMPDIR:-/tmp}/kestrune-e2e.XXXXXX")
    trap 'rm -rf "$GW"' EXIT
    cp -R "$FIXTURES/${1:-gateway}/." "$GW/"
    cd "$GW"
    if [ "${1:-gateway}" = gateway ]; then mkdir -p zcout fidoout spool; fi
}

# Runs a program, keeping its exit code in $rc and its outputs in out.txt and err.txt.
run() {
    set +e
    "$@" >out.txt 2>err.txt
    rc=$?
    set -e
}

# Runs a program with the kill shim (support/kill_at.cpp), which kills it at POINT; fails unless
# it was killed there. Its outputs go to out.txt and err.txt: killed_at POINT PROGRAM ARGUMENT...
killed_at() {
    : "${KESTRUNE_KILL_AT_LIBRARY:?KESTRUNE_KILL_AT_LIBRARY must name the kill shim}"
    point=$1
    shift
    set +e
    LD_PRELOAD=$KESTRUNE_KILL_AT_LIBRARY KESTRUNE_KILL_AT=$point \
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$@" >out.txt 2>err.txt
    rc=$?
    set -e
    [ "$rc" = 137 ] || fail "not killed at $point (exit code $rc, stderr: $(cat err.txt))"
}

# Runs a program with the shim of support/kill_at.cpp preloaded, which makes the calls that the
# variables given before the program name fail: failing VAR=SUFFIX... PROGRAM ARGUMENT...
# Outputs and exit code as with run.
failing() {
    : "${KESTRUNE_KILL_AT_LIBRARY:?KESTRUNE_KILL_AT_LIBRARY must name the shim}"
    set +e
    env LD_PRELOAD="$KESTRUNE_KILL_AT_LIBRARY" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@" \
        >out.txt 2>err.txt
    rc=$?
    set -e
}

expect_rc() {
    [ "$rc" = "$1" ] || fail "exit code $rc, expected $1 (stderr: $(cat err.txt))"
}

# Fails unless the file holds the fixed text (grep -F).
expect_in() {
    grep -F -q -- "$2" "$1" || fail "$1 lacks: $2"
}

expect_not_in() {
    if grep -F -q -- "$2" "$1"; then fail "$1 holds: $2"; fi
}

# The bytes of a file as hex, one string without blanks.
hex_of() {
    od -An -v -tx1 "$1" | tr -d ' \n'
}

# Writes text with CR LF line ends: crlf 'line 1' 'line 2' > file
crlf() {
    for line in "$@"; do printf '%s\r\n' "$line"; done
}

# Writes one ZConnect message to stdout: zc_message BODY HEADER-LINE...
# BODY is expanded by printf %b (so \r\n and \001 work); LEN is computed from it.
zc_message() {
    body=$1
    shift
    for header in "$@"; do printf '%s\r\n' "$header"; done
    printf 'LEN: %s\r\n\r\n' "$(printf '%b' "$body" | wc -c | tr -d ' ')"
    printf '%b' "$body"
}

# The fixed headers of a plain message from hugo at the main box: zc_basic_headers MID EMP...
zc_basic_headers() {
    mid=$1
    shift
    printf '%s\n' "ABS: hugo@MEINEBOX.ZER (Hugo Hase)" "BET: Testnachricht" \
        "EDA: 19960305060809S+1" "MID: $mid"
    for emp in "$@"; do printf 'EMP: %s\n' "$emp"; done
}

# The packets in fidoout, one per line.
packets() {
    ls fidoout | grep -i '\.pkt$' || true
}
