#!/usr/bin/env bash
# In panes larger than 80x25 the title picture fills the pane; once the
# text screens come, nothing of it is left outside their 80x25 cells.
source "$(dirname "$0")/terminal_lib.bash"

outside_text() {  # the non-blank characters right of column 80 or below row 25
  { screen | cut -c81- ; screen | sed -n '26,$p'; } | tr -d ' \n'
}

for size in 160x50 81x26 200x30 100x60; do
  start_recorded "${size%x*}" "${size#*x}"
  wait_for "▄"
  sleep 0.3
  [ -n "$(outside_text)" ] || fail "$size: the title does not fill the pane"
  keys Space
  wait_for "SD[R]>Pts"
  [ -z "$(outside_text)" ] || fail "$size: left of the title on the menu: $(outside_text)"
  keys '?'
  wait_for "Hitting [Enter] at any file prompt escapes to Main."
  [ -z "$(outside_text)" ] || fail "$size: left on the help screen: $(outside_text)"
  keys x
  wait_for "SD[R]>Pts"
  keys q
  check_restored "$size"
  end_session
done
echo "wide pane end to end: ok"
