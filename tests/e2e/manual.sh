#!/usr/bin/env bash
# The manual renders without a warning.
set -u
page=$1/doc/quorvel.1
command -v man >/dev/null || { echo "SKIP: man-db is not installed"; exit 77; }
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: $warnings"; exit 1; }
echo "manual: ok"
