# Sourced: start_xvfb starts a private Xvfb on a display it picks itself and exports DISPLAY;
# stop_xvfb ends it. Xvfb reports the display only once it accepts clients, so callers started
# side by side never race for one display number.
xvfb_pid=

start_xvfb() {
  local fifo n
  fifo=$(mktemp -u /tmp/ordavin-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  n=$(timeout 20 head -n 1 "$fifo")
  rm -f "$fifo"
  [ -n "$n" ] || { stop_xvfb; return 1; }
  export DISPLAY=:$n
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
