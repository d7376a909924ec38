# Sanitizer reports of the program under test (a build with
# -DQUORVEL_SANITIZE=ON) go to files of their own, not over the screen,
# and fail the test. abort_on_error ends the program by SIGABRT after a
# report, and on that signal, as on any fatal one, it gives the terminal
# back first. A plain build ignores these variables.
sanitizer_reports=$(mktemp -d /tmp/quorvel-e2e-reports.XXXXXX)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}abort_on_error=1:log_path=$sanitizer_reports/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}abort_on_error=1:print_stacktrace=1:log_path=$sanitizer_reports/ubsan"

# Ends the test with its status, or 1 when the program left reports.
exit_with_sanitizer_verdict() {
  local status=$1
  if compgen -G "$sanitizer_reports/*" >/dev/null; then
    echo "FAIL: the sanitizers reported:" >&2
    cat "$sanitizer_reports"/* >&2
    status=1
  fi
  rm -rf "$sanitizer_reports"
  exit "$status"
}
