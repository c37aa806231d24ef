# Sourced by the end-to-end scripts that run the real program on their X display.

# start_ordavin EXE: starts the program under Wine and waits up to 30 s for its main window;
# sets app_pid and win, or ends the run with a failure when the window does not appear.
start_ordavin() {
  wine "$1" >/dev/null 2>&1 &
  app_pid=$!
  win=
  for _ in $(seq 60); do
    win=$(xdotool search --name '^Untitled - Ordavin$' 2>/dev/null | head -1)
    [ -n "$win" ] && return 0
    sleep 0.5
  done
  echo "FAIL the main window did not appear"
  exit 1
}
