#!/usr/bin/env bash
# Ctrl+C at several moments of each tool, sent as a terminal sends it: SIGINT to the tool's
# process group. Each time the tool must say "interrupted", exit 130 within a few seconds and
# leave nothing behind (no server, Xvfb or Wine program of its cache, no fixture folder, no data
# source of the test run); afterwards the next run must work. Everything runs in a scratch cache
# of its own, headless, with the build under test.
#
# A moment is a line of the tool's output (an extended regular expression) and a delay after
# it, so that each one falls into the same step however loaded the machine is. The first moment
# falls into the creation of the Wine prefix, which the next run must then make anew: the slow
# case (about 15 s), once.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ORDAVIN_BUILD:-$root/build}
failures=0
scratch=$(mktemp -d)
chmod 755 "$scratch"  # a fixture started by root runs as mysql or postgres, which must reach it
# tools/screenshots keeps its own cache in ORDAVIN_CACHE/screenshots: given the scratch folder,
# it works in the same cache as the other tools, and one Wine prefix serves them all.
cache=$scratch/screenshots
log=$scratch/log
quit_limit=10  # seconds from the interrupt to the tool's exit

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# The tools as a user starts them: a cache, a build, no display, no tool around them.
tool_env=(env -u DISPLAY -u ORDAVIN_FIRST_TOOL -u FIXTURE_PORT -u PG_FIXTURE_PORT ORDAVIN_CACHE="$cache"
  ORDAVIN_TEST_CACHE="$cache" ORDAVIN_BUILD="$build" ORDAVIN_SCREENSHOT="$scratch/shot.png")

# Processes of the scratch cache: those started with it in their environment (Wine's server and
# programs, Xvfb) or on their command line (the database servers).
cache_processes() {
  local p
  for p in /proc/[0-9]*; do
    [ -r "$p/environ" ] || continue
    [ "${p#/proc/}" = $$ ] && continue
    if tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "ORDAVIN_CACHE=$cache" ||
      tr '\0' ' ' <"$p/cmdline" 2>/dev/null | grep -qF "$cache/"; then
      echo "${p#/proc/}:$(tr '\0' ' ' <"$p/cmdline" 2>/dev/null | cut -c1-60)"
    fi
  done 2>/dev/null
}

# The data sources tools/test registers, as the sections of the cache's odbc.ini files show them.
test_dsns() {
  cat "$cache/odbc/odbc.ini" "$cache/odbc/user/odbc.ini" 2>/dev/null |
    grep -aE '^\[(OrdavinTest|OrdavinSys|OrdavinSilent|Caf)' | tr -d '[]'
}

# What an interrupted run may not leave: processes, fixture folders and state, test DSNs.
leftovers() {
  local left=() p
  for _ in $(seq 20); do
    mapfile -t left < <(cache_processes)
    [ ${#left[@]} = 0 ] && break
    sleep 0.5
  done
  for p in "$cache"/ordavin-db.* "$cache/dbfixture.env" "$cache/pgfixture"; do
    [ -e "$p" ] && left+=("${p#"$cache"/}")
  done
  mapfile -t -O ${#left[@]} left < <(test_dsns)
  echo "${left[*]}"
}

# interrupt_at NAME REGEX DELAY TOOL ARGS...: starts the tool in a session of its own, waits for a
# line matching REGEX and DELAY seconds more, sends SIGINT to its group, checks how it ends.
# A tool that fails on its own before the moment (a server that would not start on a loaded
# machine) is started once more: what is tried here is the interrupt.
interrupt_at() {
  local name=$1 regex=$2 delay=$3 pid start rc left took attempt
  shift 3
  for attempt in 1 2; do
    # Appended to, as a terminal is: the tool's message and its programs' last words all stay.
    : >"$log"
    setsid env --default-signal=INT "${tool_env[@]}" "$@" >>"$log" 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 1200); do
      [ -z "$regex" ] || grep -Eq "$regex" "$log" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -z "$regex" ] || grep -Eq "$regex" "$log" && break
    wait "$pid"
    rc=$?
    echo "note $name: the tool ended (exit $rc) before '$regex': $(tail -n 8 "$log" | tr '\n' ' ')"
  done
  if [ -n "$regex" ] && ! grep -Eq "$regex" "$log"; then
    fail "$name: the moment '$regex' never came"
    return
  fi
  sleep "$delay"
  kill -INT -- -"$pid" 2>/dev/null
  start=$SECONDS
  while kill -0 "$pid" 2>/dev/null && [ $((SECONDS - start)) -le $((quit_limit + 20)) ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL -- -"$pid" 2>/dev/null
    fail "$name: still running $quit_limit s after the interrupt: $(tail -n 3 "$log" | tr '\n' ' ')"
    return
  fi
  wait "$pid"
  rc=$?
  took=$((SECONDS - start))
  left=$(leftovers)
  if [ $rc = 130 ] && [ $took -le $quit_limit ] && grep -q ': interrupted$' "$log" && [ -z "$left" ]; then
    ok "$name: interrupted, exit 130 after $took s, nothing left"
  else
    fail "$name: exit $rc after $took s, left: ${left:-nothing}; $(tail -n 4 "$log" | tr '\n' ' ')"
  fi
}

# Stops whatever a failed case left, so that the next cases and the machine are not hurt.
cleanup() {
  local p
  stop_xvfb 2>/dev/null
  for p in $(cache_processes); do kill -KILL "${p%%:*}" 2>/dev/null; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# A tool that stops under `set -e` with a cleanup that finds nothing left to stop (its Wine
# server already gone with the same Ctrl+C) still ends as interrupted, not as failed.
cleanup_tool=$scratch/cleanup-tool
cat >"$cleanup_tool" <<EOF
#!/usr/bin/env bash
set -euo pipefail
source "$root/tools/interrupt.sh"
export WINEPREFIX="$scratch/no-prefix"
interrupt_cleanup=stop_wine
echo "cleanup-tool: waiting"
sleep 30
EOF
chmod +x "$cleanup_tool"
interrupt_at "a cleanup with nothing to stop" 'cleanup-tool: waiting' 0.2 "$cleanup_tool"

# Must come first of the tools: the scratch cache has no prefix yet.
interrupt_at "setup, creating the Wine prefix" "still creating the Wine prefix" 0 "$root/tools/setup"

run=$root/tools/run
interrupt_at "run, set-up" 'run: setting up' 0.3 "$run"
interrupt_at "run, build" 'run: configuring and building' 0.2 "$run"
interrupt_at "run, fixture server starting" 'run: starting the demo server' 0.5 "$run"
interrupt_at "run, data source" 'dbfixture: MariaDB on' 0 "$run"
interrupt_at "run, program starting" 'run: (using|keeping)' 1 "$run"
interrupt_at "run, list filled" '^rows=' 0 "$run"
# With a display the program runs on it, in the run's foreground, until the user closes it.
source "$root/tools/xvfb.sh"
if start_xvfb; then
  display=$DISPLAY
  unset DISPLAY
  interrupt_at "run with a display, server starting" 'run: starting the demo server' 0.5 env DISPLAY="$display" "$run"
  interrupt_at "run with a display, program open" 'run: (using|keeping)' 3 env DISPLAY="$display" "$run"
  stop_xvfb
else
  fail "no Xvfb for the run with a display"
fi
"${tool_env[@]}" "$run" >"$log" 2>&1 </dev/null
rc=$?
[ $rc = 0 ] && grep -qx 'rows=5' "$log" && ok "run works after its interrupts" ||
  fail "run after its interrupts: exit $rc: $(tail -n 3 "$log" | tr '\n' ' ')"

interrupt_at "wine-run, Xvfb starting" '' 0.2 "$root/tools/wine-run" notepad
interrupt_at "wine-run, program running" '' 3 "$root/tools/wine-run" notepad

sleeper=(sleep 60)
interrupt_at "dbfixture run, server starting" '' 0.5 "$root/tools/dbfixture" run -- "${sleeper[@]}"
interrupt_at "dbfixture run, command running" 'dbfixture: MariaDB on' 0.5 "$root/tools/dbfixture" run -- "${sleeper[@]}"
interrupt_at "pgfixture run, server starting" '' 1 "$root/tools/pgfixture" run -- "${sleeper[@]}"
interrupt_at "pgfixture run, command running" 'pgfixture: PostgreSQL on' 0.5 "$root/tools/pgfixture" run -- "${sleeper[@]}"

# The inner test runs take their tests from a list of their own (ctest --test-dir), so that
# they leave the build's own test records alone: a Wine program that runs until it is stopped,
# which tools/test must say is still running, and one that passes at once.
mkdir -p "$scratch/tests"
cat >"$scratch/tests/CTestTestfile.cmake" <<EOF
add_test(wine_program "$root/tools/wine-run" notepad)
add_test(passing /bin/true)
EOF
test=("$root/tools/test" --test-dir "$scratch/tests" -R wine_program)
interrupt_at "test, set-up" 'test: setting up' 0.3 "${test[@]}"
interrupt_at "test, build" 'test: configuring and building' 0.2 "${test[@]}"
interrupt_at "test, servers starting" 'pgfixture: PostgreSQL on' 0.3 "${test[@]}"
interrupt_at "test, data sources" 'dbfixture: MariaDB on' 0.5 "${test[@]}"
interrupt_at "test, a test running" 'test: still running: wine_program' 0 "${test[@]}"
"${tool_env[@]}" "$root/tools/test" --test-dir "$scratch/tests" -R passing >"$log" 2>&1 </dev/null
rc=$?
[ $rc = 0 ] && grep -q '100% tests passed' "$log" && ok "test works after its interrupts" ||
  fail "test after its interrupts: exit $rc: $(tail -n 3 "$log" | tr '\n' ' ')"

# The README's pictures, cropped to the program's windows.
shots=("$root/tools/screenshots" "$scratch/pictures")
mkdir -p "$scratch/pictures"
interrupt_at "screenshots, program running" 'dbfixture: MariaDB on' 2 env ORDAVIN_CACHE="$scratch" "${shots[@]}"
"${tool_env[@]}" ORDAVIN_CACHE="$scratch" "${shots[@]}" >"$log" 2>&1 </dev/null
rc=$?
sizes=$(identify -format '%w %h\n' "$scratch/pictures/ordavin-main-window.png" "$scratch/pictures/datasource-dialog.png" 2>/dev/null)
if [ $rc = 0 ] && [ "$(wc -l <<<"$sizes")" = 2 ] && awk '$1 >= 1024 || $2 >= 768 || $1 < 200 { exit 1 }' <<<"$sizes"; then
  ok "screenshots works after its interrupt, pictures cropped: $(tr '\n' ' ' <<<"$sizes")"
else
  fail "screenshots: exit $rc, sizes $(tr '\n' ' ' <<<"$sizes"): $(tail -n 3 "$log" | tr '\n' ' ')"
fi

echo "interrupts: $failures failure(s)"
[ $failures = 0 ]
