#!/usr/bin/env bash
# The "v" key in a real terminal: the key line and the count over the
# picture, pan, lines, a typed value, the saved picture, the keypad's
# digits in either of its modes and the keys beside them, back to the menu.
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

# The keypad, in application mode as the program sets it and in numeric
# mode as the terminal may be switched behind it, and the arrow and page
# keys: each pans or zooms as its digit does. The value is read at its
# prompt and typed back.
acts_as() {  # acts_as WHAT PROMPT-KEY 'SHOWN' VALUE-BEFORE KEY...
  local what=$1 prompt=$2 shown=$3 before=$4
  shift 4
  keys "$@"
  keys "$prompt"
  for _ in $(seq 100); do screen | grep -qF -- "$shown" && break; sleep 0.1; done
  screen | grep -qF -- "$shown" || fail "$what: '$shown' never showed"
  answer "$before"
  for _ in $(seq 50); do screen | grep -qF "Exist" || break; sleep 0.1; done
}
answer_to() { keys "$1"; sleep 0.2; answer "$2"; sleep 0.3; }
answer_to l 10
answer_to z 1
for mode in application numeric; do
  if [ "$mode" = numeric ]; then
    printf '\033>' >"$("${T[@]}" display -p -t app '#{pane_tty}')"
    sleep 0.2
  fi
  flag=$("${T[@]}" display -p -t app '#{keypad_flag}')
  [ "$flag" = "$([ $mode = application ] && echo 1 || echo 0)" ] || fail "$mode mode: keypad flag $flag"
  acts_as "$mode KP4" l "Exist right/left pan value is -90" 10 KP4
  acts_as "$mode KP6" l "Exist right/left pan value is  110" 10 KP6
  acts_as "$mode KP8" u "Exist up/down pan value is  80" 0 KP8
  acts_as "$mode KP2" u "Exist up/down pan value is -80" 0 KP2
  acts_as "$mode KP7" z "Exist zoom factor is  1.25" 1 KP7
  acts_as "$mode KP9" z "Exist zoom factor is  .75" 1 KP9
done
# What the keypad sends in each mode, byte for byte.
acts_as "ESC O t" l "Exist right/left pan value is -90" 10 -H 1b 4f 74
acts_as "ESC O w" z "Exist zoom factor is  1.25" 1 -H 1b 4f 77
acts_as "numeric 6" l "Exist right/left pan value is  110" 10 -H 36
acts_as Left l "Exist right/left pan value is -90" 10 Left
acts_as Right l "Exist right/left pan value is  110" 10 Right
acts_as Up u "Exist up/down pan value is  80" 0 Up
acts_as Down u "Exist up/down pan value is -80" 0 Down
acts_as PageUp z "Exist zoom factor is  1.25" 1 PageUp
acts_as PageDown z "Exist zoom factor is  .75" 1 PageDown

keys m
wait_for "SD[R]>Pts"
keys q
wait_for_exit
[ "$(cat "$work/.status")" = 0 ] || fail "exit status"
