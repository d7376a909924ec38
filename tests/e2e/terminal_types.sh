#!/usr/bin/env bash
# Terminals short of what the screens need. TERM=dumb cannot place the
# cursor: refused before anything is sent to it. TERM=vt100 has no
# colours: the screens in its attributes, the pictures in two tones with
# every point of the plot in a cell of its own.
source "$(dirname "$0")/tmux_lib.bash"

# start_as TERM: the program under that terminal type, its standard error
# and exit status kept, everything sent to the pane recorded.
start_as() {
  "${T[@]}" new-session -d -s app -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "sh -c 'while [ ! -e .go ]; do sleep 0.05; done; TERM=$1 \"$program\" 2>.stderr;
            echo \$? >.status; sleep 30'"
  "${T[@]}" pipe-pane -t app -o "cat >>'$work/.output'"
  touch "$work/.go"
}
end_session() {
  "${T[@]}" kill-server 2>/dev/null || true
  rm -f "$sock" "$work/.status" "$work/.stderr" "$work/.output" "$work/.go"
  sock=$(mktemp -u /tmp/quorvel-e2e.XXXXXX)
  T=(tmux -S "$sock" -f /dev/null)
}

start_as dumb
wait_for_exit
[ "$(cat "$work/.status")" = 1 ] || fail "dumb: status $(cat "$work/.status")"
expected='quorvel: the terminal "dumb" cannot place the cursor; run it in a terminal window such as xterm'
[ "$(cat "$work/.stderr")" = "$expected" ] || fail "dumb: said '$(cat "$work/.stderr")'"
sleep 0.2
[ ! -s "$work/.output" ] || fail "dumb: sent to the terminal: $(od -c "$work/.output" | head -3)"
end_session

# Points each in the middle of a cell of 8x14 pixels: (column, row) from 0
# is at easting 8 * column - 6 and northing (343 - 14 * row) / 0.75 from
# the first point, which sits at the lower left corner, half below it.
cells="10,5 30,8 50,11 70,14 20,17 40,20 60,23"
{
  printf '1,5000,5000,0,ORIGIN\r\n'
  n=2
  for cell in $cells; do
    column=${cell%,*} row=${cell#*,}
    printf '%s,%s,%s,0,P\r\n' "$n" "$((5000 + (343 - 14 * row) * 4 / 3))" "$((5000 + 8 * column - 6))"
    n=$((n + 1))
  done
} >"$work/spread.pts"

start_as vt100
wait_for "▄"
sleep 0.3
# The title: a picture, neither blank nor a solid block.
screen | /usr/bin/python3 -c '
import sys
cells = [c for row in sys.stdin.read().split("\n")[:25] for c in row.ljust(80)[:80]]
inked = sum(c != " " for c in cells) / len(cells)
assert 0.2 < inked < 0.6, "title inked %.2f" % inked' || fail "vt100: the title in two tones"
keys Space
wait_for "SD[R]>Pts"
# The menu in the terminal's attributes, no colour.
"${T[@]}" capture-pane -p -e -t app | sed -n 2p | grep -qE $'\e\\[[0-9;]*(3[0-7]|4[0-7]|38|48)[;m]' &&
  fail "vt100: colours sent"
keys v
wait_for "Enter .pts file for screen plot,"
type_text spread.pts
keys Enter
wait_for " spread.pts contains 8 points."
sleep 0.3
screen | /usr/bin/python3 -c '
import sys
rows = [row.ljust(80)[:80] for row in sys.stdin.read().split("\n")[:25]]
expected = {(int(c), int(r)) for c, r in (cell.split(",") for cell in sys.argv[1].split())}
expected.add((1, 24))  # the upper half of the first point
inked = {(c, r) for r in range(2, 25) for c in range(80) if rows[r][c] != " "}
assert inked == expected, "inked %s, not %s" % (sorted(inked), sorted(expected))
assert rows[1].rstrip() == " spread.pts contains 8 points.", rows[1]' "$cells" ||
  fail "vt100: the points of the plot"
keys m
wait_for "SD[R]>Pts"
keys q
wait_for_exit
[ "$(cat "$work/.status")" = 0 ] || fail "vt100: status $(cat "$work/.status")"
echo "terminal types end to end: ok"
