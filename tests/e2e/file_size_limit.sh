#!/usr/bin/env bash
# Under a file-size limit (ulimit -f): a listing and the plot's picture that
# would pass it are each said too large for the file-size limit, in the one
# wording of that cause, and the old files stay.
source "$(dirname "$0")/terminal_lib.bash"

for i in $(seq 300); do printf '%d,%d.250,%d.500,100.01,CURB\r\n' "$i" $((5000 + i)) $((4000 + i)); done \
  >"$work/site.pts"
printf 'OLD LISTING\r\n' >"$work/SITE.H48"
printf 'OLD PICTURE' >"$work/site.png"

# sh counts the limit in blocks of 512 bytes.
start_recorded 80 25 "ulimit -f 2"
sleep 0.5
keys Space
wait_for "SD[R]>Pts"
keys h
wait_for "Filename?"
type_text site.pts
keys Enter
wait_for "SITE.H48 already exists.  Replace it? (Y/N)"
keys y
wait_for "cannot be written: too large for the file-size limit."
screen | grep -qF "SITE.H48" || fail "the listing is not named"
keys x
wait_for "SD[R]>Pts"

keys v
wait_for "(include the extension):"
type_text site.pts
keys Enter
wait_for "[M]ain Menu"
keys p
wait_for "Picture not saved: site.png cannot be written: too large for the file-size limit"
keys m
wait_for "SD[R]>Pts"
keys q
check_restored "quitting under a file-size limit"
[ "$(cat "$work/SITE.H48")" = $'OLD LISTING\r' ] || fail "the old listing changed"
[ "$(cat "$work/site.png")" = "OLD PICTURE" ] || fail "the old picture changed"
[ -z "$(temporaries)" ] || fail "left $(temporaries)"
echo "file-size limit end to end: ok"
