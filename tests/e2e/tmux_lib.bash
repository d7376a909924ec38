# Helpers for driving the built program in tmux at 80x25.
# Usage: source this, then start_program DIR, keys ..., screen, wait_for TEXT.

set -euo pipefail
program=$1
source_dir=$2
sock=$(mktemp -u /tmp/quorvel-e2e.XXXXXX)
T=(tmux -S "$sock" -f /dev/null)
work=$(mktemp -d /tmp/quorvel-e2e-job.XXXXXX)
source "$(dirname "${BASH_SOURCE[0]}")/sanitizer_lib.bash"
finish() {
  local status=$?
  "${T[@]}" kill-server 2>/dev/null || true
  rm -rf "$work" "$sock"
  exit_with_sanitizer_verdict "$status"
}
trap finish EXIT

fail() { echo "FAIL: $*" >&2; echo "--- screen:" >&2; screen >&2 || true; exit 1; }

start_program() {  # runs the program in $work, its exit status into $work/.status
  "${T[@]}" new-session -d -s app -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "sh -c '\"$program\"; echo \$? > \"$work/.status\"; sleep 30'"
}
keys() { "${T[@]}" send-keys -t app "$@"; }
type_text() { "${T[@]}" send-keys -t app -l "$1"; }
screen() { "${T[@]}" capture-pane -p -t app; }
screen_colours() { "${T[@]}" capture-pane -p -e -N -t app; }

wait_for() {  # waits up to 10 s for a text on the screen
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "'$1' never showed"
}
wait_for_exit() {
  for _ in $(seq 100); do
    [ -s "$work/.status" ] && return 0
    sleep 0.1
  done
  fail "the program did not end"
}
row() { screen | sed -n "${1}p" | sed 's/ *$//'; }  # trailing blanks dropped
