# Sourced by the tools with long steps (after interrupt.sh): no step goes on for more than
# about 5 s without saying what it is doing.

# Runs a step that may take a while (interruptible), saying every 5 s that it is still at it.
# Its output is dropped (with --quiet its errors too), so that what it says can be seen.
with_progress() {
  local quiet= what start=$SECONDS next=5
  [ "$1" = --quiet ] && { quiet=1; shift; }
  what=$1
  shift
  if [ -n "$quiet" ]; then
    env --default-signal=INT "$@" </dev/null >/dev/null 2>&1 &
  else
    env --default-signal=INT "$@" </dev/null >/dev/null &
  fi
  interruptible_pid=$!
  while kill -0 "$interruptible_pid" 2>/dev/null; do
    sleep 1
    [ $((SECONDS - start)) -ge $next ] && kill -0 "$interruptible_pid" 2>/dev/null || continue
    echo "${0##*/}: still $what ($((SECONDS - start)) s)"
    next=$((next + 5))
  done
  wait "$interruptible_pid"
  local rc=$?
  interruptible_pid=
  return $rc
}

# Passes ctest's lines on as they come; after 5 s without one, says which tests still run and
# for how long.
watch_tests() {
  local line t running
  local -A started=()
  while :; do
    if IFS= read -r -t 5 line; then
      printf '%s\n' "$line"
      if [[ $line =~ ^\ *Start\ +[0-9]+:\ (.+)$ ]]; then
        started[${BASH_REMATCH[1]}]=$SECONDS
      elif [[ $line =~ \ Test\ +\#[0-9]+:\ ([^ ]+)\  ]]; then
        unset "started[${BASH_REMATCH[1]}]"
      fi
    elif [ $? -gt 128 ]; then
      [ ${#started[@]} -gt 0 ] || continue
      running=
      for t in "${!started[@]}"; do running+=" $t ($((SECONDS - started[$t])) s)"; done
      echo "test: still running:$running"
    else
      return 0
    fi
  done
}
