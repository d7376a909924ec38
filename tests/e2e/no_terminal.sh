#!/usr/bin/env bash
# Started without a terminal, the program says so and ends with a failure.
set -u
program=$1
source "$(dirname "$0")/sanitizer_lib.bash"
trap 'exit_with_sanitizer_verdict $?' EXIT
message=$("$program" </dev/null 2>&1 >/dev/null)
status=$?
[ "$status" -ne 0 ] || { echo "FAIL: status 0 without a terminal"; exit 1; }
echo "$message" | grep -q "needs a terminal" || { echo "FAIL: no message, got: $message"; exit 1; }
echo "no terminal: ok"
