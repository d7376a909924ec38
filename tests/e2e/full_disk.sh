#!/usr/bin/env bash
# A surveyor on a nearly full disk (a 64 KiB tmpfs): a listing that does not
# fit is said so and the old one stays; a stakeout block that does not fit
# is said not saved and the report keeps only whole blocks; with room again,
# the listing is written whole. Needs root to mount; skipped otherwise.
source "$(dirname "$0")/tmux_lib.bash"

if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=64k tmpfs "$work" 2>/dev/null; then
  echo "full disk end to end: skipped (cannot mount a small file system)"
  exit 0
fi
unmount() {  # the program's shell may still stand in the folder for a moment
  for _ in $(seq 50); do umount "$work" 2>/dev/null && return 0; sleep 0.1; done
  umount -l "$work"
}
trap '"${T[@]}" kill-server 2>/dev/null || true; unmount; rm -rf "$work" "$sock"' EXIT

crlf() { printf '%s\r\n' "$@"; }
answer() { type_text "$1"; keys Enter; sleep 0.1; }
for i in $(seq 300); do printf '%d,%d.250,%d.500,100.01,CURB\r\n' "$i" $((5000 + i)) $((4000 + i)); done \
  >"$work/site.pts"
crlf 'OLD LISTING' 'END' >"$work/SITE.H48"
crlf 'old report' >"$work/RSO.sav"
dd if=/dev/zero of="$work/filler" bs=1k count=40 2>/dev/null

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

keys h
wait_for "Filename?"
answer site.pts
wait_for "SITE.H48 already exists.  Replace it? (Y/N)"
keys y
wait_for "SITE.H48 cannot be written: disk full."
screen | grep -qF "Done translating" && fail "done for a listing that did not fit"
[ "$(cat "$work/SITE.H48")" = "$(crlf 'OLD LISTING' 'END')" ] || fail "old listing damaged"
ls -A "$work" | grep -q '^\.SITE' && fail "temporary left"
keys x
wait_for "SD[R]>Pts"

# The stakeout, the disk filling up while it runs.
keys s
wait_for "(include the extension):"
answer site.pts
answer ""
wait_for "Occupied point number?"
answer 1
answer 2
wait_for "Foresight point number?"
dd if=/dev/zero of="$work/filler2" bs=1k count=100 2>/dev/null || true
for _ in $(seq 60); do
  answer 3
  screen | grep -qF "RSO.sav cannot be written: disk full." && break
done
screen | grep -qF "RSO.sav cannot be written: disk full." || fail "no message for a block not saved"
tail -c 2 "$work/RSO.sav" | od -c | grep -qF '\r  \n' || fail "report stops mid-line"
head -n 1 "$work/RSO.sav" | grep -qF 'old report' || fail "report lost its start"
answer ""
answer q
wait_for "SD[R]>Pts"

rm "$work/filler" "$work/filler2"
keys h
wait_for "Filename?"
answer site.pts
wait_for "SITE.H48 already exists.  Replace it? (Y/N)"
keys y
wait_for "Done translating"
{
  crlf '%%HP: T(1)A(D)F(.);' 'DIR'
  for i in $(seq 300); do crlf " P$i" "{ $((5000 + i)).250 $((4000 + i)).500 100.01 CURB }"; done
  crlf 'END'
} | cmp -s - "$work/SITE.H48" || fail "listing not whole"
keys x
wait_for "SD[R]>Pts"
keys q
wait_for_exit
echo "full disk end to end: ok"
