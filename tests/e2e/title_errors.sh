#!/usr/bin/env bash
# A GIF89a "title.gif" in the folder ends the program at start-up with
# "Not a GIF87a file." and status 0; nothing else is made.
source "$(dirname "$0")/tmux_lib.bash"

printf 'GIF89a\x01\x00\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;' >"$work/title.gif"
start_program
wait_for_exit
[ "$(cat "$work/.status")" = "0" ] || fail "exit status $(cat "$work/.status")"
wait_for "Not a GIF87a file."
screen | grep -qF "SD[R]>Pts" && fail "the main menu was reached"
[ "$(ls "$work")" = "title.gif" ] || fail "files: $(ls "$work")"
echo "title errors end to end: ok"
