#!/bin/sh
# Every manual page formats without a single warning of man and groff, and every program's page
# shows --help and --version. The check needs man-db and groff; without them it fails, since a
# skipped check would let broken pages through.
. "$KESTRUNE_SOURCE/tests/e2e/lib/common.sh"

command -v man >/dev/null 2>&1 || fail "man is missing: install the Debian packages man-db and groff"
command -v groff >/dev/null 2>&1 || fail "groff is missing: install the Debian package groff"

pages=$(ls "$KESTRUNE_SOURCE"/man/*.[1-8])
for expected in orlivan.1 brisolt.1 dunmarr.1 pellith.1 pktdump.1 helpc.1 tessaro.1 kestrune-init.1 \
    kestrune.cfg.5; do
    [ -f "$KESTRUNE_SOURCE/man/$expected" ] || fail "no manual page $expected"
done

# In the ASCII and in the UTF-8 form, since groff draws special characters differently.
for locale in C C.UTF-8; do
    for page in $pages; do
        set +e
        warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null)
        status=$?
        set -e
        [ "$status" = 0 ] || fail "man ended with $status on $page ($locale): $warnings"
        [ -z "$warnings" ] || fail "$page ($locale): $warnings"
    done
done

for page in "$KESTRUNE_SOURCE"/man/*.1; do
    text=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null)
    for option in --help --version; do
        case "$text" in
            *"$option"*) ;;
            *) fail "$page does not show $option" ;;
        esac
    done
done
