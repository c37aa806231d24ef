#!/usr/bin/env bash
# End-to-end: the real Ordavin.exe under Wine on a private Xvfb, driven by keys through the X
# server (xdotool), its menus, bars and status bar read back by ShellProbe.exe, and its
# settings read from the prefix's registry after File Exit.
# Usage: e2e_shell.sh Ordavin.exe ShellProbe.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/ordavin_window.sh"
exe=$1
probe=$2
key='HKCU\Software\Local AppWizard-Generated Applications\Ordavin'
failures=0
app_pid=

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT

start_xvfb || { echo "e2e: no X display"; exit 1; }

check() {  # check NAME EXPECTED OUTPUT
  local got
  got=$(printf '%s\n' "$3" | tr -d '\r' | sed -n "s/^$1=//p")
  if [ "$got" == "$2" ]; then echo "ok   $1=$2"; else echo "FAIL $1: expected '$2', got '$got'"; failures=$((failures + 1)); fi
}
probe() { timeout 20 wine "$probe" "$@" 2>/dev/null; }
keys() { xdotool key --delay 150 "$@"; sleep 0.7; }

wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key\\Settings" /v DSNName /t REG_SZ /d E2ESource /f >/dev/null 2>&1

start_ordavin "$exe"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 1

out=$(probe)
check title "Untitled - Ordavin" "$out"
check toolbar 1 "$out"
check statusbar 1 "$out"
# The first load fails for the unregistered source and the driver manager says why.
check pane0 "[unixODBC][Driver Manager]Data source name not found and no default driver specified (SQLSTATE IM002)" "$out"

# Menus: every item of Edit has no handler, so the open Edit popup shows no item in the normal
# (black) text colour, while File does; opening a popup shows the prompt of its first item,
# closing it "Ready" again.
black_pixels() {  # of the open popup, inside its border
  local rect
  rect=$(printf '%s\n' "$1" | tr -d '\r' | sed -n 's/^popuprect=//p')
  [ -n "$rect" ] || { echo -1; return; }
  import -window root -crop "$rect" txt:- 2>/dev/null | grep -c '#000000'
}
keys alt+e
out=$(probe)
check popup 1 "$out"
edit_black=$(black_pixels "$out")
[ "$edit_black" -eq 0 ] && echo "ok   Edit items all grayed" || { echo "FAIL Edit popup has $edit_black black pixels"; failures=$((failures + 1)); }
keys Escape Escape
keys alt+f
out=$(probe)
check popup 1 "$out"
check pane0 "Create a new document" "$out"
file_black=$(black_pixels "$out")
[ "$file_black" -gt 50 ] && echo "ok   File items enabled" || { echo "FAIL File popup has only $file_black black pixels"; failures=$((failures + 1)); }
keys Escape Escape
out=$(probe)
check popup 0 "$out"
check pane0 Ready "$out"

# View, Toolbar and Status Bar are enabled: choosing them hides the bar and closes the menu.
keys alt+v t
out=$(probe)
check popup 0 "$out"
check toolbar 0 "$out"
keys alt+v s
out=$(probe)
check statusbar 0 "$out"
keys alt+v t alt+v s
out=$(probe)
check toolbar 1 "$out"
check statusbar 1 "$out"

# Ctrl+X has no handler: nothing happens, the program goes on.
keys ctrl+x
out=$(probe)
check title "Untitled - Ordavin" "$out"

# Caps Lock lights its pane while it is on.
keys Caps_Lock
out=$(probe)
check pane1 CAP "$out"
keys Caps_Lock
out=$(probe)
check pane1 "" "$out"

# File, Exit: the window closes and the document writes its settings.
keys alt+f x
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$app_pid" 2>/dev/null; then echo "FAIL File Exit left the program running"; failures=$((failures + 1)); else app_pid=; echo "ok   File Exit ended the program"; fi
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNName[[:space:]]+REG_SZ[[:space:]]+E2ESource' && echo "ok   DSNName written" || { echo "FAIL DSNName: $reg"; failures=$((failures + 1)); }
echo "$reg" | grep -Eq 'DatabaseType[[:space:]]+REG_DWORD[[:space:]]+0x1' && echo "ok   DatabaseType written" || { echo "FAIL DatabaseType: $reg"; failures=$((failures + 1)); }

# The user logs off: the system asks, tells, and then ends the process. The document closes
# as at File Exit, so the settings it holds are written before the end.
start_ordavin "$exe"
sleep 1
wine reg delete "$key\\Settings" /f >/dev/null 2>&1
out=$(probe endsession)
check queryendsession 1 "$out"
check terminated 1 "$out"
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
app_pid=
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNName[[:space:]]+REG_SZ[[:space:]]+E2ESource' && echo "ok   DSNName written at the end of the session" || { echo "FAIL DSNName at the end of the session: $reg"; failures=$((failures + 1)); }
echo "$reg" | grep -Eq 'DatabaseType[[:space:]]+REG_DWORD[[:space:]]+0x1' && echo "ok   DatabaseType written at the end of the session" || { echo "FAIL DatabaseType at the end of the session: $reg"; failures=$((failures + 1)); }

wine reg delete "$key" /f >/dev/null 2>&1
echo "e2e: $failures failure(s)"
[ "$failures" -eq 0 ]
