#!/usr/bin/env bash
# The HP48 and CIN keys and the stakeout in a real terminal, their files
# compared byte for byte.
source "$(dirname "$0")/tmux_lib.bash"

crlf() { printf '%s\r\n' "$@"; }
same_file() {  # same_file NAME EXPECTED-FILE
  cmp -s "$work/$1" "$2" || { echo "--- $1:"; cat -A "$work/$1" || true; fail "$1 differs"; }
}
answer() { type_text "$1"; keys Enter; }
expected=$(mktemp -d /tmp/quorvel-e2e-expected.XXXXXX)
trap '"${T[@]}" kill-server 2>/dev/null || true; rm -rf "$work" "$sock" "$expected"' EXIT

crlf '%%HP: T(1)A(D)F(.);' 'DIR' ' P3' '{ 5000 5100 100 C }' ' P1' '{ 5000 5000 100 A }' \
  ' Q9' '{ 1 2 3 SKIP }' ' P2 { 5100' '5000 100.5 B }' 'END' >"$work/Job.h48"
crlf '1,5000,5000,100,A' '2, 5100 ,5000,100.5,TOP CURB' >"$work/site.pts"
crlf ' Set Units Feet' 'Store 7 5000.25 4000.5 100.2 *FENCE COR* /' >"$work/road.cin"

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

# "t": the listing sorted by point number, only "P" objects written.
keys t
wait_for "Filename?"
answer job.h48
answer ""
wait_for "Hit any key ..."
screen | grep -qF "    3 points." || fail "point count"
screen | grep -qF "    Smallest point no. =  1" || fail "smallest"
crlf '1,5000,5000,100,A' '2,5100,5000,100.5,B' '3,5000,5100,100,C' >"$expected/job.pts"
same_file job.pts "$expected/job.pts"
[ ! -e "$work/ordersrc2" ] || fail "work file left"
keys x
wait_for "SD[R]>Pts"

# "h": PTS to an HP48 listing, texts copied as they stand.
keys h
wait_for "Filename?"
answer site.pts
wait_for "Hit any key...."
crlf '%%HP: T(1)A(D)F(.);' 'DIR' ' P1' '{ 5000 5000 100 A }' ' P2' '{ 5100 5000 100.5 TOP CURB }' 'END' \
  >"$expected/SITE.H48"
same_file SITE.H48 "$expected/SITE.H48"
keys x
wait_for "SD[R]>Pts"

# "n" and "i": PTS to CIN and CIN to PTS.
keys n
wait_for "Filename?"
answer site.pts
wait_for "Done translating site.pts to site.CIN"
crlf ' Set Units Feet' ' Store 1 5000 5000 100 *A* /' ' Store 2 5100 5000 100.5 *TOP CURB* /' \
  >"$expected/site.CIN"
same_file site.CIN "$expected/site.CIN"
keys x
wait_for "SD[R]>Pts"
keys i
wait_for "Filename?"
answer road.cin
wait_for "Done translating road.cin to road.PTS"
crlf '7,5000.25,4000.5,100.2,FENCE COR' >"$expected/road.PTS"
same_file road.PTS "$expected/road.PTS"
keys x
wait_for "SD[R]>Pts"

# "t" given the PTS file itself: refused, the file untouched.
cp "$work/site.pts" "$expected/site.pts"
keys t
wait_for "Filename?"
answer site.pts
answer ""
wait_for "site.pts is the same file as the source site.pts."
same_file site.pts "$expected/site.pts"
keys x
wait_for "SD[R]>Pts"

# A missing file goes the common way.
keys n
wait_for "Filename?"
answer nosuch.pts
wait_for "nosuch.pts does not exist."
keys x
wait_for "SD[R]>Pts"

# "s": a set-up and a foresight, the report on disk as each block shows.
keys s
wait_for "(include the extension):"
answer site.pts
wait_for "(extension optional):"
answer ""
wait_for "Occupied point number?"
answer 1
answer 2
wait_for "Foresight point number?"
screen | grep -qF "Az:  360   N 0 E   Dist:  100" || fail "backsight direction"
grep -qF "Backsight 2:  N= 5100  E= 5000 " "$work/RSO.sav" || fail "set-up block not on disk"
answer 1
wait_for "ARt:"
answer ""
wait_for "[Q][Enter] to quit"
answer q
wait_for "SD[R]>Pts"
grep -qF "Source File: site.pts " "$work/RSO.sav" || fail "report header"
tail -n 2 "$work/RSO.sav" | cat -A | grep -qF 'Az:  45   N 45 E   Dist:  0^M$' || fail "foresight block"

keys q
wait_for_exit
[ "$(cat "$work/.status")" = "0" ] || fail "exit status"
echo "converters end to end: ok"
