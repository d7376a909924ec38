# Helpers for the terminal-handling tests, on top of tmux_lib.bash: the
# program started by a small shell that records the terminal's mode before
# and after, a pane of any size, and tmux's view of the terminal's state.
source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.bash"

# start_recorded COLUMNS ROWS [SHELL-PREFIX]: the prefix runs before the
# program (ulimit, variables). The shell waits for "release" so that the
# state before can be read first.
start_recorded() {
  local prefix=${3:-:}
  "${T[@]}" new-session -d -s app -x "$1" -y "$2" -e LANG=C.UTF-8 -c "$work" \
    "sh -c 'stty -g >.stty_before; while [ ! -e .go ]; do sleep 0.05; done; ulimit -c 0; $prefix;
            \"$program\"; echo \$? >.status; stty -g >.stty_after; sleep 30'"
  for _ in $(seq 100); do [ -s "$work/.stty_before" ] && break; sleep 0.05; done
  sleep 0.1
  state_before=$(terminal_state)
  touch "$work/.go"
}

# Alternate screen, cursor shown, keypad modes, as tmux sees them.
terminal_state() {
  "${T[@]}" display -p -t app \
    'alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_flag} cursor-keys=#{keypad_cursor_flag}'
}

program_pid() {  # the program, a child of the pane's shell
  local shell_pid
  shell_pid=$("${T[@]}" display -p -t app '#{pane_pid}')
  for _ in $(seq 100); do
    pgrep -P "$shell_pid" -x quorvel && return 0
    sleep 0.05
  done
  fail "the program did not start"
}

# After the program ended: the terminal as it was before it started.
check_restored() {  # check_restored WHAT
  wait_for_exit
  for _ in $(seq 100); do [ -s "$work/.stty_after" ] && break; sleep 0.05; done
  cmp -s "$work/.stty_before" "$work/.stty_after" ||
    fail "$1: stty -g $(cat "$work/.stty_before") became $(cat "$work/.stty_after")"
  local now
  now=$(terminal_state)
  [ "$now" = "$state_before" ] || fail "$1: terminal state '$state_before' became '$now'"
}

end_session() {
  "${T[@]}" kill-server 2>/dev/null || true
  # The next session starts on a server of its own, not on one still ending.
  rm -f "$sock"
  sock=$(mktemp -u /tmp/quorvel-e2e.XXXXXX)
  T=(tmux -S "$sock" -f /dev/null)
  rm -f "$work/.status" "$work/.stty_before" "$work/.stty_after" "$work/.go"
}

# A PTS file of 2,000,000 points, "1,5000.001,4000.002,100.5,CURB" onwards:
# work long enough to be interrupted.
write_huge_pts() {  # write_huge_pts FILE
  awk 'BEGIN { for (i = 1; i <= 2000000; i++)
                 printf "%d,%.3f,%.3f,100.5,CURB\r\n", i, 5000 + i / 1000, 4000 + i / 500 }' >"$1"
}
# The HP48 listing "h" makes of it.
write_huge_listing() {  # write_huge_listing FILE
  awk 'BEGIN { printf "%%%%HP: T(1)A(D)F(.);\r\nDIR\r\n"
               for (i = 1; i <= 2000000; i++)
                 printf " P%d\r\n{ %.3f %.3f 100.5 CURB }\r\n", i, 5000 + i / 1000, 4000 + i / 500
               printf "END\r\n" }' >"$1"
}
# From the menu to the replace question of "h" on HUGE.pts (its HUGE.H48
# there already), or of the drafting of HUGE.pts into dd.DXF (there too).
ask_to_list_huge() {
  keys h
  wait_for "Filename?"
  answer HUGE.pts
  wait_for "HUGE.H48 already exists.  Replace it? (Y/N)"
}
ask_to_draft_huge() {
  keys p
  wait_for "(include the extension):"
  answer HUGE.pts
  wait_for "Do NOT include extension -"
  answer dd
  wait_for "Drawing scale?"
  answer ""
  wait_for "dd.DXF already exists.  Replace it? (Y/N)"
}
# The temporaries left in the work folder, one a line.
temporaries() { find "$work" -maxdepth 1 -name '.*.tmp' -printf '%f\n'; }
