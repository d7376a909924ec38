#!/usr/bin/env bash
# The program in a real terminal: title, menu bar with its colours, help,
# an ignored function key, and "Q" quitting with status 0.
source "$(dirname "$0")/tmux_lib.bash"

start_program
sleep 0.5
# The title picture is up: the menu is not.
screen | grep -qF "SD[R]>Pts" && fail "the menu came before a key was pressed"
keys Space
wait_for "SD[R]>Pts"

banner='::::::::::::::::::::::::::::::::::: Quorvel ::::::::::::::::::::::::::::::::::::'
[ "$(row 1)" = "$banner" ] || fail "banner: $(row 1)"
bar='SD[R]>Pts[C]rd>PtsC[I]N>Pts[D]XF>PtsHP>P[t]sPts>[H]P[P]ts>DXFPts>CI[N] V  S  ? Q'
[ "$(row 2)" = "$bar" ] || fail "menu bar: $(row 2)"

# Colours: the cells of row 2 alternate grey on dark grey and dark grey on grey.
screen_colours | /usr/bin/python3 "$(dirname "$0")/check_colours.py" menu || fail "menu colours"

keys F1
sleep 0.3
[ "$(row 2)" = "$bar" ] || fail "F1 changed the menu"

keys '?'
wait_for "Hitting [Enter] at any file prompt escapes to Main."
[ "$(row 1)" = " 'HP' refers to HP48 directory files containing named list" ] || fail "help row 1: $(row 1)"
[ "$(row 23)" = "   Hitting [Enter] at any file prompt escapes to Main.        (Any key to quit)" ] ||
  fail "help row 23: $(row 23)"
keys x
wait_for "SD[R]>Pts"

keys Q
wait_for_exit
[ "$(cat "$work/.status")" = "0" ] || fail "exit status $(cat "$work/.status")"
# The pane keeps the title it had: no query of the program stays there.
title=$("${T[@]}" display -p -t app '#{pane_title}')
[ "$title" = "$("${T[@]}" display -p -t app '#{host}')" ] || fail "the pane's title is now '$title'"
# Nothing of the program is left on the restored terminal, and no file was made.
screen | grep -qF "Quorvel" && fail "the terminal was not restored"
[ -z "$(ls "$work" | grep -v '^\.status$' || true)" ] || fail "files left: $(ls "$work")"
echo "main menu end to end: ok"
