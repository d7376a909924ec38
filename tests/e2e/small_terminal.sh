#!/usr/bin/env bash
# A terminal below 80x25: a notice of the size needed and the size now,
# keys dropped unseen (no file written, no quit), one request to the
# terminal to grow; at 80x25 the program goes on from its title.
source "$(dirname "$0")/terminal_lib.bash"

printf '1,5000,5000,100,A\r\n' >"$work/site.pts"
for size in 70x20 80x24 79x25; do
  columns=${size%x*} rows=${size#*x}
  start_recorded "$columns" "$rows"
  "${T[@]}" pipe-pane -t app -o "cat >>'$work/.output'"
  wait_for "Please enlarge the terminal to 80x25"
  wait_for "(now ${columns}x${rows})"
  wait_for "resize -s 25 80"

  # What would write SITE.H48 and then quit, were it seen.
  keys Space h
  type_text site.pts
  keys Enter q Q Escape
  sleep 0.5
  [ ! -e "$work/SITE.H48" ] || fail "$size: a key acted unseen"
  [ ! -s "$work/.status" ] || fail "$size: the program ended"
  screen | grep -qF "(now ${columns}x${rows})" || fail "$size: the notice went"

  # Smaller still, then large enough: one request all along.
  "${T[@]}" resize-window -t app -x 60 -y 15
  wait_for "(now 60x15)"
  "${T[@]}" resize-window -t app -x 80 -y 25
  wait_for "▄"
  screen | grep -qF "enlarge" && fail "$size: the notice stayed"
  requests=$(grep -aoF $'\e[8;25;80t' "$work/.output" | wc -l)
  [ "$requests" = 1 ] || fail "$size: $requests requests to resize"

  # The title takes its key now, and the menu works.
  keys Space
  wait_for "SD[R]>Pts"
  keys q
  check_restored "$size"
  [ "$(cat "$work/.status")" = 0 ] || fail "$size: exit status $(cat "$work/.status")"
  [ ! -e "$work/SITE.H48" ] || fail "$size: SITE.H48 written"
  end_session
  rm -f "$work/.output"
done

# Shrunk on the menu: the notice; keys wait for nothing; back at 80x25
# the menu is drawn again and acts.
start_recorded 80 25
sleep 0.5
keys Space
wait_for "SD[R]>Pts"
"${T[@]}" resize-window -t app -x 80 -y 24
wait_for "(now 80x24)"
keys h
type_text site.pts
keys Enter q
sleep 0.5
[ ! -e "$work/SITE.H48" ] || fail "a key acted unseen on the menu"
"${T[@]}" resize-window -t app -x 80 -y 25
wait_for "SD[R]>Pts"
keys q
check_restored "shrunk on the menu"
[ "$(cat "$work/.status")" = 0 ] || fail "exit status $(cat "$work/.status")"
echo "small terminal end to end: ok"
