#!/usr/bin/env bash
# Signals at random moments, of every kind that ends the program: the
# command line converting 64 files one at a time (-j 1) and all at once
# (-j 64), half of them over old outputs, and the menu writing an HP48
# listing over the user's and loading the drafting over an old drawing.
# After each trial every output is its old bytes or the whole new file, the
# drawing is the old one (nothing was drafted into it yet), no temporary is
# left, the status is 0 or 128 + the signal, and the terminal is as it was.
#   QUORVEL_SWEEP_TRIALS (24: command line, half as many in the menu) and
#   QUORVEL_SWEEP_SEED (the process id) repeat or widen a sweep.
source "$(dirname "$0")/terminal_lib.bash"
# The faults come from outside: a sanitized program takes them as they come.
export ASAN_OPTIONS="$ASAN_OPTIONS:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0"
trials=${QUORVEL_SWEEP_TRIALS:-24}
seed=${QUORVEL_SWEEP_SEED:-$$}
RANDOM=$seed
echo "signal sweep: seed $seed, $trials trials of the command line, $((trials / 2)) of the menu"

ending_signals=(TERM INT HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU IO PWR STKFLT SYS TRAP
                RTMIN RTMIN+1 RTMAX-1 RTMAX SEGV BUS ABRT)
pick() { local list=("$@"); echo "${list[RANDOM % ${#list[@]}]}"; }
status_fits() {  # status_fits STATUS SIGNAL: done, or ended by the signal
  [ "$1" -eq 0 ] || [ "$1" -eq $((128 + $(kill -l "$2"))) ]
}
leftovers() { find "$work" -name '.*.tmp' -printf '%P\n'; }

# The command line ------------------------------------------------------------
cli=$work/cli
mkdir -p "$cli/src" "$cli/out" "$cli/ref"
for i in $(seq 64); do
  awk -v n="$i" 'BEGIN { for (k = 1; k <= 20000; k++)
    printf "%d,%.3f,%.3f,100.5,P%d\r\n", k, 5000 + k / 1000 + n, 4000 + k / 500, n }' \
    >"$cli/src/f$i.pts"
done
"$program" convert -q --to hp48 -d "$cli/ref" -j 8 "$cli/src"/*.pts </dev/null ||
  fail "the reference listings"
# The whole new file or the old one; nothing between.
check_outputs() {  # check_outputs WHAT
  local i name
  for i in $(seq 64); do
    name=F$i.H48
    if [ -e "$cli/out/$name" ]; then
      cmp -s "$cli/out/$name" "$cli/ref/$name" ||
        { [ $((i % 2)) -eq 0 ] && [ "$(cat "$cli/out/$name")" = OLD ]; } ||
        fail "$1: $name is neither old nor whole ($(stat -c %s "$cli/out/$name") bytes)"
    else
      [ $((i % 2)) -eq 1 ] || fail "$1: the old $name is gone"
    fi
  done
}
for trial in $(seq "$trials"); do
  jobs=$(pick 1 64)
  signal=$(pick "${ending_signals[@]}" PIPE)
  delay_ms=$((RANDOM % (jobs == 1 ? 900 : 250)))
  what="command line trial $trial: -j $jobs, SIG$signal after $delay_ms ms"
  rm -f "$cli/out"/*
  for i in $(seq 2 2 64); do printf 'OLD' >"$cli/out/F$i.H48"; done
  setsid "$program" convert -q --to hp48 -d "$cli/out" -j "$jobs" --overwrite "$cli/src"/*.pts \
    </dev/null 2>"$cli/err.txt" &
  pid=$!
  sleep "$(printf '0.%03d' "$delay_ms")"
  kill -s "$signal" "$pid" 2>/dev/null || true  # it may be done already
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  status_fits "$status" "$signal" || fail "$what: status $status ($(cat "$cli/err.txt"))"
  [ -z "$(leftovers)" ] || fail "$what: left $(leftovers)"
  check_outputs "$what"
done
echo "command line: $trials trials, no temporary left, every output old or whole"

# The menu ----------------------------------------------------------------------
crlf() { printf '%s\r\n' "$@"; }
answer() { type_text "$1"; keys Enter; }
write_huge_pts "$work/HUGE.pts"
"$program" convert "$work/HUGE.pts" -o "$work/ref.H48" --to hp48 </dev/null || fail "the reference"
crlf 'CURB               03        DASHED' >"$work/Layers.Dat"
for trial in $(seq $((trials / 2))); do
  # The menu ignores SIGPIPE: a write to a closed pipe fails and is said.
  signal=$(pick "${ending_signals[@]}")
  operation=$(pick listing drawing)
  delay_ms=$((RANDOM % 1500))
  what="menu trial $trial: $operation, SIG$signal after $delay_ms ms"
  printf 'OLD' >"$work/HUGE.H48"
  printf 'OLD' >"$work/dd.DXF"
  start_recorded 80 25
  pid=$(program_pid)
  sleep 0.4
  keys Space
  wait_for "SD[R]>Pts"
  if [ "$operation" = listing ]; then ask_to_list_huge; else ask_to_draft_huge; fi
  keys y
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -s "$signal" "$pid"
  check_restored "$what"
  status=$(cat "$work/.status")
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "$what: status $status"
  [ -z "$(leftovers)" ] || fail "$what: left $(leftovers)"
  [ "$(cat "$work/dd.DXF")" = OLD ] || fail "$what: the old drawing was replaced"
  [ "$(cat "$work/HUGE.H48")" = OLD ] || cmp -s "$work/HUGE.H48" "$work/ref.H48" ||
    fail "$what: HUGE.H48 is neither old nor whole"
  end_session
done
echo "menu: $((trials / 2)) trials, no temporary left, the old files kept or replaced whole"
echo "signal sweep end to end: ok"
