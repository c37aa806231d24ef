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
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
exe=$1
probe=$2
probe_out=$(mktemp /tmp/ordavin-e2e-probe.XXXXXX)
key='HKCU\Software\Local AppWizard-Generated Applications\Ordavin'
[ -n "${FIXTURE_PORT:-}" ] || { echo "e2e: no fixture server (FIXTURE_PORT), skipped"; exit 0; }

cleanup() {
  rm -f "$probe_out"
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT

start_xvfb || { echo "e2e: no X display"; exit 1; }

# The probe runs in the program's Wine desktop, so that it sees the program's windows; it
# writes its answer to a file, complete once it ends with end=1.
probe_done() { grep -q "^end=1" "$probe_out" 2>/dev/null; }
probe() {
  rm -f "$probe_out"
  timeout 20 wine explorer /desktop=OrdavinE2E,1024x768 "$probe" "Z:$probe_out" "$@" >/dev/null 2>&1
  wait_for 10 probe_done
  cat "$probe_out" 2>/dev/null
}

wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key\\Settings" /v DSNName /t REG_SZ /d E2ENoSuchSource /f >/dev/null 2>&1

# A Wine desktop draws the frames and captions that bare Xvfb lacks.
wine explorer /desktop=OrdavinE2E,1024x768 "$exe" >/dev/null 2>&1 &
app_pid=$!
desk=
desktop_up() { desk=$(xdotool search --name 'OrdavinE2E' 2>/dev/null | head -1) && [ -n "$desk" ] && probe_is frame 1; }
wait_for 30 desktop_up || { echo "FAIL the program did not come up"; exit 1; }
xdotool windowfocus --sync "$desk" 2>/dev/null || xdotool windowfocus "$desk"
check "rows before" 0 "$(value rows "$(probe)")"

keys alt+s d
wait_for 15 probe_is dialog 1 || { echo "FAIL Alt+S, D did not open the dialog"; exit 1; }
ok "Alt+S, D opened the dialog"
# The list is sorted and holds the test sources among whatever else is registered: Home, then
# Down until the selected item is the one by that exact name.
want=${ORDAVIN_TEST_DSN:-OrdavinTest}
keys alt+n Home
for _ in $(seq 20); do
  probe_is selectedname "$want" && break
  keys Down
done
check "selected name" "$want" "$(value selectedname "$(probe)")"
keys F4
listed() { [ -n "$(value list "$(probe)")" ]; }
wait_for 10 listed
list=$(value list "$(probe)")
if [ -n "$list" ]; then
  read -r left top right bottom <<<"$list"
  index=$(value selection "$(probe)")
  y=$((top + 6 + index * 13))
  xdotool mousemove $((left + 20)) $y
  xdotool mousemove $((left + 24)) $((y + 1))
  wait_for 10 probe_is tip 1
  check "item tip" 1 "$(value tip "$(probe)")"
  [ -n "${ORDAVIN_SCREENSHOT:-}" ] && import -window root "$ORDAVIN_SCREENSHOT" && echo "e2e: screenshot in $ORDAVIN_SCREENSHOT"
else
  bad "the list did not drop"
fi
keys Escape
keys Return
wait_for 15 probe_is dialog 0
check "dialog closed by OK" 0 "$(value dialog "$(probe)")"
wait_for 15 probe_is rows 5
check "rows from the new source" 5 "$(value rows "$(probe)")"
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNSource[[:space:]]+REG_DWORD[[:space:]]+0x0' && ok "DSNSource written" || bad "DSNSource: $reg"
echo "$reg" | grep -Eq 'RSType[[:space:]]+REG_DWORD[[:space:]]+0x0' && ok "RSType written" || bad "RSType: $reg"

# The whole choice is in the registry at once: a run that ends abruptly keeps it whole.
echo "$reg" | grep -Eq "DSNName[[:space:]]+REG_SZ[[:space:]]+${ORDAVIN_TEST_DSN:-OrdavinTest}\$" && ok "DSNName written at OK" || bad "DSNName at OK: $reg"
check "terminated" 1 "$(value terminated "$(probe terminate)")"
wait_for 10 gone "$app_pid"
app_pid=
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq "DSNName[[:space:]]+REG_SZ[[:space:]]+${ORDAVIN_TEST_DSN:-OrdavinTest}\$" && ok "DSNName kept after the abrupt end" || bad "DSNName after the abrupt end: $reg"
echo "$reg" | grep -Eq 'DSNSource[[:space:]]+REG_DWORD[[:space:]]+0x0' && ok "DSNSource kept after the abrupt end" || bad "DSNSource after the abrupt end: $reg"
echo "$reg" | grep -Eq 'RSType[[:space:]]+REG_DWORD[[:space:]]+0x0' && ok "RSType kept after the abrupt end" || bad "RSType after the abrupt end: $reg"
wine reg delete "$key" /f >/dev/null 2>&1
e2e_end
