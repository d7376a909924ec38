#!/usr/bin/env bash
# xterm started as a VT340 under Xvfb announces sixel only in its answer to
# the device attributes (TERM says "xterm"): the title is drawn in pixels,
# hundreds of colours on the screenshot, where characters give a handful.
# The menu after a key takes the picture away. Skipped (77) without Xvfb.
set -euo pipefail
program=$1
for tool in Xvfb xterm xwd convert xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d /tmp/quorvel-sixel.XXXXXX)
pids=()
source "$(dirname "$0")/sanitizer_lib.bash"
finish() {
  local status=$?
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
  exit_with_sanitizer_verdict "$status"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 800x600x24 3>"$work/.display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/.display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/.display")

colours() {  # the number of colours in the xterm window of 80x25 cells
  xwd -root -silent | convert xwd:- -crop 480x325+0+0 -format %k info:
}
start_xterm() {  # start_xterm PICTURES-SETTING
  rm -f "$work/.status"
  (cd "$work" && exec xterm -ti vt340 -geometry 80x25+0+0 \
     -e sh -c "QUORVEL_PICTURES=$1 '$program'; echo \$? >.status") &
  xterm_pid=$!
  pids+=("$xterm_pid")
  sleep 2.5
}
press() {
  local window
  window=$(xdotool search --pid "$xterm_pid" | head -1)
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key "$1"
  sleep 1
}

start_xterm ""
title_colours=$(colours)
[ "$title_colours" -gt 100 ] || fail "the title has $title_colours colours: no sixel picture"
press space
menu_colours=$(colours)
[ "$menu_colours" -le 16 ] || fail "the menu has $menu_colours colours: the picture stayed"
press q
for _ in $(seq 50); do [ -s "$work/.status" ] && break; sleep 0.1; done
[ "$(cat "$work/.status" 2>/dev/null)" = 0 ] || fail "exit status $(cat "$work/.status" 2>/dev/null)"

# Characters forced: the same title in a handful of colours.
start_xterm symbols
forced_colours=$(colours)
[ "$forced_colours" -le 16 ] || fail "forced characters show $forced_colours colours"
press q
press q
echo "sixel in xterm: ok ($title_colours colours on the title, $forced_colours as characters)"
