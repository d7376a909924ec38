#!/usr/bin/env bash
# The "v" key in a real terminal: the key line and the count over the
# picture, pan, lines, a typed value, the saved picture, back to the menu.
source "$(dirname "$0")/tmux_lib.bash"

answer() { type_text "$1"; keys Enter; }
printf '%s\r\n' '1,5000,3000,10,A' '2,5100,3000,10,B' '3,5100,3200,10,C' >"$work/site.pts"

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

keys v
wait_for "Enter .pts file for screen plot,"
answer nothing.pts
wait_for "nothing.pts doesn't exist."
answer site.pts
wait_for " site.pts contains 3 points."
[ "$(row 1)" = "Pan [L]t-Rt  Pan [U]p-Dn  [Z]oom  [D]raw Lines  [A]dj Ratio          [M]ain Menu" ] ||
  fail "key line"
# The key line in red (colour 4) on the light grey ground (colour 7).
"${T[@]}" capture-pane -p -e -t app | head -1 | grep -qF $'\e[38;5;124m\e[48;5;248mPan' ||
  fail "key line colours"

keys 6 d z
wait_for "Exist zoom factor is  1"
screen | grep -qF " contains" && fail "the count shown again"
answer .5
sleep 0.3
keys p
wait_for "Picture saved as site.png"

# The picture: zoom .5, pan 110 and lines on put the third point at
# (155, 312) with a line to the second at (55, 312).
/usr/bin/python3 - "$work/site.png" <<'PY' || fail "the saved picture"
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
assert im.size == (640, 350), im.size
px = im.load()
assert px[155, 310] == (0, 0, 170), px[155, 310]     # top of the third circle, blue
assert px[105, 312] == (85, 85, 85), px[105, 312]    # the line, dark grey
assert px[400, 200] == (170, 170, 170), px[400, 200] # the ground, light grey
assert any(px[x, y] == (170, 0, 0) for x in range(640) for y in range(14)), "key line"
PY

keys m
wait_for "SD[R]>Pts"
keys q
wait_for_exit
[ "$(cat "$work/.status")" = 0 ] || fail "exit status"
