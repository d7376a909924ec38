#!/usr/bin/env bash
# Every signal that ends the program gives the terminal back first (its
# stty mode, the main screen, the cursor, the keypad's normal mode) and the
# shell sees 128 + the signal; SIGPIPE and SIGXFSZ are ignored.
source "$(dirname "$0")/terminal_lib.bash"
# The signals come from outside: a sanitized program takes them as they
# come rather than as faults of its own.
export ASAN_OPTIONS="$ASAN_OPTIONS:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0"

# On the title picture, and on the main menu (text mode).
for signal in INT TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU SYS TRAP IO PWR STKFLT \
              SEGV BUS FPE ILL ABRT RTMIN RTMIN+5 RTMAX; do
  for place in title menu; do
    start_recorded 80 25
    pid=$(program_pid)
    sleep 0.4
    if [ "$place" = menu ]; then
      keys Space
      wait_for "SD[R]>Pts"
    fi
    kill -s "$signal" "$pid"
    check_restored "SIG$signal on the $place"
    expected=$((128 + $(kill -l "$signal")))
    [ "$(cat "$work/.status")" = "$expected" ] ||
      fail "SIG$signal on the $place: status $(cat "$work/.status"), not $expected"
    end_session
  done
done

# Ignored: the program goes on and quits normally.
start_recorded 80 25
pid=$(program_pid)
sleep 0.4
kill -s PIPE "$pid"
kill -s XFSZ "$pid"
keys Space
wait_for "SD[R]>Pts"
keys q
check_restored "quitting after SIGPIPE and SIGXFSZ"
[ "$(cat "$work/.status")" = 0 ] || fail "status $(cat "$work/.status") after SIGPIPE and SIGXFSZ"
echo "signals end to end: ok"
