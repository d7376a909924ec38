#!/usr/bin/env bash
# Ctrl-Z in an interactive shell: the program stops with the terminal as
# the shell had it, and "fg" brings it back with its screen drawn again,
# on the title picture and on a text screen, and during long work, which
# then goes on. SIGTSTP from outside does the same.
source "$(dirname "$0")/terminal_lib.bash"

"${T[@]}" new-session -d -s app -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" "bash --norc --noprofile -i"
shell() { type_text "$1"; keys Enter; }
shell "PS1='shell> '; stty -g >.stty_before"
wait_for "shell> "
state_before=$(terminal_state)

stopped_cleanly() {  # stopped_cleanly WHAT
  wait_for "Stopped"
  shell "clear; stty -g >.stty_after"
  for _ in $(seq 100); do [ -s "$work/.stty_after" ] && break; sleep 0.05; done
  cmp -s "$work/.stty_before" "$work/.stty_after" ||
    fail "$1: stty -g $(cat "$work/.stty_before") became $(cat "$work/.stty_after")"
  rm -f "$work/.stty_after"
  local now
  now=$(terminal_state)
  [ "$now" = "$state_before" ] || fail "$1: terminal state '$state_before' became '$now'"
}

shell "'$program'"
sleep 0.5
screen | grep -qF "▄" || fail "no title picture"
title=$(screen)
keys C-z
stopped_cleanly "Ctrl-Z on the title"
shell "fg"
wait_for "▄"
sleep 0.3
[ "$(screen)" = "$title" ] || fail "the title came back otherwise"
[ "$(terminal_state)" != "$state_before" ] || fail "the terminal was not taken again"

keys Space
wait_for "SD[R]>Pts"
keys '?'
wait_for "Hitting [Enter] at any file prompt escapes to Main."
help=$(screen)
keys C-z
stopped_cleanly "Ctrl-Z on the help screen"
shell "fg"
wait_for "Hitting [Enter] at any file prompt escapes to Main."
[ "$(screen)" = "$help" ] || fail "the help screen came back otherwise"

# Keys still act after coming back, and so does a stop sent from outside.
keys x
wait_for "SD[R]>Pts"
shell_pid=$("${T[@]}" display -p -t app '#{pane_pid}')
pid=$(pgrep -P "$shell_pid" -x quorvel)
kill -s TSTP "$pid"
stopped_cleanly "SIGTSTP on the menu"
shell "fg"
wait_for "SD[R]>Pts"

# Ctrl-Z while "h" writes the listing of 2,000,000 points: stopped at once
# (within 0.2 s, the time of a poll), and after "fg" the listing goes on to
# its end, whole.
write_huge_pts "$work/HUGE.pts"
write_huge_listing "$work/expected.H48"
keys h
wait_for "Filename?"
type_text HUGE.pts
keys Enter
for _ in $(seq 1000); do [ -n "$(temporaries)" ] && break; sleep 0.01; done
[ -n "$(temporaries)" ] || fail "the listing never began"
state() { local _pid _comm s _rest; read -r _pid _comm s _rest <"/proc/$pid/stat"; echo "$s"; }
asked=$(date +%s%N)
keys C-z
while [ "$(state)" != T ]; do
  [ $(( $(date +%s%N) - asked )) -lt 2000000000 ] || fail "Ctrl-Z during the listing: not stopped in 2 s"
done
took_ms=$(( ($(date +%s%N) - asked) / 1000000 ))
[ "$took_ms" -lt 200 ] || fail "Ctrl-Z during the listing stopped it after $took_ms ms"
echo "Ctrl-Z during the listing: stopped in $took_ms ms"
stopped_cleanly "Ctrl-Z during the listing"
shell "fg"
for _ in $(seq 600); do screen | grep -qF "Done translating" && break; sleep 0.1; done
wait_for "Hit any key...."
cmp -s "$work/HUGE.H48" "$work/expected.H48" || fail "the listing after fg is not whole"
[ -z "$(temporaries)" ] || fail "left $(temporaries)"
keys x
wait_for "SD[R]>Pts"
keys q
wait_for "shell> "
shell "echo status=\$?"
wait_for "status=0"
echo "suspend end to end: ok"
