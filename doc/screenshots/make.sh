#!/bin/sh
# Makes the README's screenshots of Tessaro from a real run in a pseudo-terminal (80x24):
#   doc/screenshots/make.sh [BUILD_BIN_DIR]     (default: build/bin)
# Needs Debian's python3-pyte, python3-pil and fonts-dejavu-core.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../../build/bin}" && pwd)
exec /usr/bin/python3 "$here/shoot.py" "$bin" "$here"
