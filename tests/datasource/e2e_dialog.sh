#!/usr/bin/env bash
# End-to-end: the real Ordavin.exe in a Wine desktop on a private Xvfb, driven through the X
# server (xdotool): Settings/Database with Alt+S, D; the first user source (the MariaDB one
# registered under a SQL Server native client label) picked with the keyboard; its list dropped
# and the mouse over its item, so that its driver shows as a tip; OK; the results list filled
# from the new source and the whole choice in the registry at once, kept when the process is
# then ended abruptly. ORDAVIN_SCREENSHOT=FILE keeps a picture
# of the open dialog with the tip.
# Usage: e2e_dialog.sh Ordavin.exe DialogProbe.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
exe=$1
probe=$2
probe_out=$(mktemp /tmp/ordavin-e2e-probe.XXXXXX)
key='HKCU\Software\Local AppWizard-Generated Applications\Ordavin'
failures=0
app_pid=
[ -n "${FIXTURE_PORT:-}" ] || { echo "e2e: no fixture server (FIXTURE_PORT), skipped"; exit 0; }

cleanup() {
  rm -f "$probe_out"
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT

start_xvfb || { echo "e2e: no X display"; exit 1; }

value() { printf '%s\n' "$2" | tr -d '\r' | sed -n "s/^$1=//p"; }
check() {  # check WHAT EXPECTED GOT
  if [ "$3" == "$2" ]; then echo "ok   $1 = $2"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
# The probe runs in the program's Wine desktop, so that it sees the program's windows.
probe() {
  rm -f "$probe_out"
  timeout 20 wine explorer /desktop=OrdavinE2E,1024x768 "$probe" "Z:$probe_out" >/dev/null 2>&1
  for _ in $(seq 40); do grep -q "^end=1" "$probe_out" 2>/dev/null && break; sleep 0.25; done
  cat "$probe_out" 2>/dev/null
}
keys() { xdotool key --delay 150 "$@"; sleep 0.8; }
wait_for() {  # wait_for NAME VALUE: until the probe reports it, 15 s at most
  local out
  for _ in $(seq 30); do
    out=$(probe)
    [ "$(value "$1" "$out")" == "$2" ] && return 0
    sleep 0.5
  done
  return 1
}

wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key\\Settings" /v DSNName /t REG_SZ /d E2ENoSuchSource /f >/dev/null 2>&1

# A Wine desktop draws the frames and captions that bare Xvfb lacks.
wine explorer /desktop=OrdavinE2E,1024x768 "$exe" >/dev/null 2>&1 &
app_pid=$!
desk=
for _ in $(seq 60); do
  desk=$(xdotool search --name 'OrdavinE2E' 2>/dev/null | head -1)
  [ -n "$desk" ] && [ "$(value frame "$(probe)")" == 1 ] && break
  sleep 0.5
done
[ -n "$desk" ] || { echo "FAIL the program did not come up"; exit 1; }
xdotool windowfocus --sync "$desk" 2>/dev/null || xdotool windowfocus "$desk"
sleep 1
check "rows before" 0 "$(value rows "$(probe)")"

keys alt+s d
wait_for dialog 1 || { echo "FAIL Alt+S, D did not open the dialog"; exit 1; }
echo "ok   Alt+S, D opened the dialog"
# The list is sorted and holds the test sources among whatever else is registered: Home, then
# Down until the selected item is the one by that exact name.
want=${ORDAVIN_TEST_DSN:-OrdavinTest}
keys alt+n Home
for _ in $(seq 20); do
  [ "$(value selectedname "$(probe)")" == "$want" ] && break
  keys Down
done
check "selected name" "$want" "$(value selectedname "$(probe)")"
keys F4
sleep 0.5
list=$(value list "$(probe)")
if [ -n "$list" ]; then
  read -r left top right bottom <<<"$list"
  index=$(value selection "$(probe)")
  y=$((top + 6 + index * 13))
  xdotool mousemove $((left + 20)) $y; sleep 0.3
  xdotool mousemove $((left + 24)) $((y + 1)); sleep 1
  check "item tip" 1 "$(value tip "$(probe)")"
  [ -n "${ORDAVIN_SCREENSHOT:-}" ] && import -window root "$ORDAVIN_SCREENSHOT" && echo "e2e: screenshot in $ORDAVIN_SCREENSHOT"
else
  echo "FAIL the list did not drop"; failures=$((failures + 1))
fi
keys Escape
keys Return
for _ in $(seq 30); do [ "$(value dialog "$(probe)")" == 0 ] && break; sleep 0.5; done
check "dialog closed by OK" 0 "$(value dialog "$(probe)")"
check "rows from the new source" 5 "$(value rows "$(probe)")"
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNSource[[:space:]]+REG_DWORD[[:space:]]+0x0' && echo "ok   DSNSource written" || { echo "FAIL DSNSource: $reg"; failures=$((failures + 1)); }
echo "$reg" | grep -Eq 'RSType[[:space:]]+REG_DWORD[[:space:]]+0x0' && echo "ok   RSType written" || { echo "FAIL RSType: $reg"; failures=$((failures + 1)); }

# The whole choice is in the registry at once: a run that ends abruptly keeps it whole.
echo "$reg" | grep -Eq "DSNName[[:space:]]+REG_SZ[[:space:]]+${ORDAVIN_TEST_DSN:-OrdavinTest}\$" && echo "ok   DSNName written at OK" || { echo "FAIL DSNName at OK: $reg"; failures=$((failures + 1)); }
rm -f "$probe_out"
timeout 20 wine explorer /desktop=OrdavinE2E,1024x768 "$probe" "Z:$probe_out" terminate >/dev/null 2>&1
for _ in $(seq 40); do grep -q "^end=1" "$probe_out" 2>/dev/null && break; sleep 0.25; done
check "terminated" 1 "$(value terminated "$(cat "$probe_out" 2>/dev/null)")"
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
app_pid=
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq "DSNName[[:space:]]+REG_SZ[[:space:]]+${ORDAVIN_TEST_DSN:-OrdavinTest}\$" && echo "ok   DSNName kept after the abrupt end" || { echo "FAIL DSNName after the abrupt end: $reg"; failures=$((failures + 1)); }
echo "$reg" | grep -Eq 'DSNSource[[:space:]]+REG_DWORD[[:space:]]+0x0' && echo "ok   DSNSource kept after the abrupt end" || { echo "FAIL DSNSource after the abrupt end: $reg"; failures=$((failures + 1)); }
echo "$reg" | grep -Eq 'RSType[[:space:]]+REG_DWORD[[:space:]]+0x0' && echo "ok   RSType kept after the abrupt end" || { echo "FAIL RSType after the abrupt end: $reg"; failures=$((failures + 1)); }
wine reg delete "$key" /f >/dev/null 2>&1
echo "e2e: $failures failure(s)"
[ "$failures" -eq 0 ]
