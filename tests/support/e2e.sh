# Sourced by the end-to-end scripts that run the real program on their X display: one way to
# report a result, to read a probe's answer, to send keys, to wait for a state rather than for
# a while, and to start the program and see it end. A script defines probe (what it asks the
# program's windows) before it uses probe_is.

e2e_failures=0
app_pid=

ok() { echo "ok   $1"; }
bad() {
  echo "FAIL $1"
  e2e_failures=$((e2e_failures + 1))
}
# value NAME OUTPUT: what the probe's line NAME=... says.
value() { printf '%s\n' "$2" | tr -d '\r' | sed -n "s/^$1=//p"; }
# check WHAT EXPECTED GOT
check() { if [ "$3" == "$2" ]; then ok "$1 = $2"; else bad "$1: expected '$2', got '$3'"; fi; }
# check_value NAME EXPECTED OUTPUT: the probe's NAME in OUTPUT.
check_value() { check "$1" "$2" "$(value "$1" "$3")"; }
# wait_for SECONDS COMMAND...: runs COMMAND every quarter of a second until it succeeds; fails
# when it has not within SECONDS.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}
# probe_is NAME VALUE: the probe, asked now, reports NAME=VALUE.
probe_is() { [ "$(value "$1" "$(probe)")" == "$2" ]; }
# keys KEY...: through the X server to the focused window, one after the other.
keys() { xdotool key --delay 150 "$@"; }
gone() { ! kill -0 "$1" 2>/dev/null; }
# e2e_end: the summary line; fails when anything failed.
e2e_end() {
  echo "e2e: $e2e_failures failure(s)"
  [ "$e2e_failures" -eq 0 ]
}

main_window() { win=$(xdotool search --name '^Untitled - Ordavin$' 2>/dev/null | head -1) && [ -n "$win" ]; }
# start_ordavin EXE: starts the program under Wine and waits up to 30 s for its main window;
# sets app_pid and win, or ends the run with a failure when the window does not appear.
start_ordavin() {
  wine "$1" >/dev/null 2>&1 &
  app_pid=$!
  win=
  wait_for 30 main_window && return 0
  echo "FAIL the main window did not appear"
  exit 1
}
