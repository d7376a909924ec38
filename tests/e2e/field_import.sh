#!/usr/bin/env bash
# The "r" (SDR33) and "c" (.crd) keys in a real terminal: prompts, refusals,
# the failure route, the closing screen's keys, and the files byte for byte.
# The real SDR33 samples are converted too when they are present.
source "$(dirname "$0")/tmux_lib.bash"

crlf() { printf '%s\r\n' "$@"; }
same_file() {  # same_file NAME EXPECTED-FILE
  cmp -s "$work/$1" "$2" || { echo "--- $1:"; cat -A "$work/$1" || true; fail "$1 differs"; }
}
answer() { type_text "$1"; keys Enter; }
menu() { wait_for "SD[R]>Pts"; }
expected=$(mktemp -d /tmp/quorvel-e2e-expected.XXXXXX)
trap '"${T[@]}" kill-server 2>/dev/null || true; rm -rf "$work" "$sock" "$expected"' EXIT

# A 4-character SDR33 dump: a point, a station, its backsight and rod, one
# shot with a suffix point.
crlf '08KI101 5000.12345 4000      100.5     CURB' \
  '02TP1   5000      5000      100       5         STA' \
  '03NM5' \
  '07TP1   2   90        30' \
  '09F11   10  100       90        30        WALL&1' >"$work/job.sdr"
crlf '09F11   7   10        90        0         .&5' '08KI9   1         2         3' >"$work/bad.sdr"
# A .crd file: a header, a point with its description, a point without.
crd_point() { printf '@D         %-4s%32s%-12s%-12s %-7s\r\n' "$1" "" "$2" "$3" "$4"; }
{ crlf 'TAMBERLYN JOB'; crd_point 12 5000.000 4000.5 100.25; crlf '@N         IRON PIN';
  crd_point 13 5010 4010 ''; crd_point 14 1 2 3; crlf '@N         .XFENCE'; } >"$work/Job.crd"
crlf 'P,N,E,Z,D' 'SECOND LINE' >"$work/two.pts"

start_program
sleep 0.5
keys Space
menu

# "r": the file prompts, the "Translating" screen, "Done translating".
keys r
wait_for "Enter the name of your .RAW file,"
answer job.sdr
wait_for "File job.sdr found."
screen | grep -qF -- "--------------------------------------------------------" || fail "hyphens"
wait_for "Now enter a name for the \`.pts' file,"
answer JOB.SDR
wait_for "File JOB.SDR is the source file!"
answer two.pts
wait_for "File two.pts already exists!"
answer job.pts
wait_for "   Done translating job.sdr to job.pts"
[ "$(row 1)" = "::::::::::::::::::::::::::::::::::::::>><<::::::::::::::::::::::::::::::::::::::" ] || fail "done bar"
[ "$(row 2)" = "[V]iew  [M]ain Menu                                                    [Q]uit" ] || fail "done keys"
screen_colours | sed -n 2p | grep -qF $'\e[38;5;231m\e[48;5;240m[V]iew' || fail "keys' colours"
crlf '101, 5000.1235, 4000, 100.5,CURB' '1, 5000, 5000, 100,STA' '10, 5000, 5100, 100,WALL' \
  ' 102, 5000, 5100, 101,TWALL' >"$expected/job.pts"
same_file job.pts "$expected/job.pts"
crlf 1 WALL >"$expected/test0"  # the suffix value and the base, cut last
same_file test0 "$expected/test0"
crlf 'P,N,E,Z,D' 'SECOND LINE' >"$expected/two.pts"
same_file two.pts "$expected/two.pts"
keys Enter x
sleep 0.3
screen | grep -qF "Done translating" || fail "a key other than V, M, Q left the screen"
# [V]iew: the plot of the file just written; M leaves it for the menu.
keys V
wait_for " job.pts contains 4 points."
keys m
menu

# A missing source is named, and asked for again; Enter goes back.
keys r
wait_for "(include the extension):"
answer nosuch.raw
wait_for "nosuch.raw doesn't exist."
answer ""
menu

# ".&5" fails after its point's line: the route says why and asks
# again; what was written stays.
keys r
wait_for "(include the extension):"
answer bad.sdr
answer bad.pts
wait_for "bad.sdr has a field that cannot be cut at line 1."
screen | grep -qF " Translating  bad.sdr  to  bad.pts" || fail "translating screen"
# Shot from the station and orientation that job.sdr left: azimuth 60.
crlf '7, 5005, 5008.6603, 100,.' >"$expected/bad.pts"
same_file bad.pts "$expected/bad.pts"
answer ""
menu

# "c": values copied as text, NONAME, the shifted description, the work
# files left as they were last written.
keys c
wait_for "Enter the name of your .crd file,"
answer job.crd
wait_for "Now enter a name for the '.pts' file"
answer dump0
wait_for "File dump0 is a work file of the translation!"
answer crd.pts
wait_for "   Done translating job.crd to crd.pts"
crlf '12,5000.000,4000.5,100.25,IRON PIN' '13,5010,4010,,NONAME' '14,1,2,3,FENCE' >"$expected/crd.pts"
same_file crd.pts "$expected/crd.pts"
crlf '.XFENCE' '@N' '.X' 'FENCE' >"$expected/dump0"
same_file dump0 "$expected/dump0"
keys m
menu

# The real samples, when they are there, copied into the work folder: a long
# path typed at the prompt would wrap and scroll.
samples="$source_dir/../shared/samples/sdr33"
if [ -d "$samples" ]; then
  cp "$samples/totalopenstation_sokkiasdr33_polar.tops" "$samples/GeoEasy_ruide_group_1_obs.sdr" \
    "$work/"
  keys r
  wait_for "(include the extension):"
  answer totalopenstation_sokkiasdr33_polar.tops
  answer polar.pts
  wait_for "Done translating"
  [ "$(wc -l <"$work/polar.pts")" = 34 ] || fail "polar: 34 points"
  head -n 2 "$work/polar.pts" | cat -A | grep -qF '1, 19.9138, 9.216900000000001, .9748,SOGLIA NORD^M$' \
    || fail "polar: the first shot"
  keys m
  menu
  keys r
  wait_for "(include the extension):"
  answer GeoEasy_ruide_group_1_obs.sdr
  answer ruide.pts
  wait_for "No SDR33 records were found in the file."
  [ ! -s "$work/ruide.pts" ] || fail "ruide: nothing written"
  # [Q]uit from the closing screen ends the program.
  keys q
else
  keys q
fi
wait_for_exit
[ "$(cat "$work/.status")" = "0" ] || fail "exit status"
echo "field import end to end: ok"
