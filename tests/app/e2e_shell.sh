#!/usr/bin/env bash
# End-to-end: the real Ordavin.exe under Wine on a private Xvfb, driven by keys through the X
# server (xdotool), its menus, bars and status bar read back by ShellProbe.exe, and its
# settings read from the prefix's registry after File Exit.
# Usage: e2e_shell.sh Ordavin.exe ShellProbe.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"
exe=$1
probe=$2
key='HKCU\Software\Local AppWizard-Generated Applications\Ordavin'

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT

start_xvfb || { echo "e2e: no X display"; exit 1; }

probe() { timeout 20 wine "$probe" "$@" 2>/dev/null; }
# keys_then NAME VALUE KEY...: the keys, then the probe's state once NAME is VALUE (10 s at most).
keys_then() {
  local name=$1 want=$2
  shift 2
  keys "$@"
  wait_for 10 probe_is "$name" "$want"
  out=$(probe)
}

wine reg delete "$key" /f >/dev/null 2>&1
wine reg add "$key\\Settings" /v DSNName /t REG_SZ /d E2ESource /f >/dev/null 2>&1

start_ordavin "$exe"
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
# The first load fails for the unregistered source and the driver manager says why.
no_source="[unixODBC][Driver Manager]Data source name not found and no default driver specified (SQLSTATE IM002)"
wait_for 10 probe_is pane0 "$no_source"
out=$(probe)
check_value title "Untitled - Ordavin" "$out"
check_value toolbar 1 "$out"
check_value statusbar 1 "$out"
check_value pane0 "$no_source" "$out"

# Menus: every item of Edit has no handler, so the open Edit popup shows no item in the normal
# (black) text colour, while File does; opening a popup shows the prompt of its first item,
# closing it "Ready" again.
black_pixels() {  # of the open popup, inside its border
  local rect
  rect=$(printf '%s\n' "$1" | tr -d '\r' | sed -n 's/^popuprect=//p')
  [ -n "$rect" ] || { echo -1; return; }
  import -window root -crop "$rect" txt:- 2>/dev/null | grep -c '#000000'
}
# A popup counts once its items are drawn: more colours than its face and its border.
popup_drawn() {
  local rect
  rect=$(value popuprect "$(probe)")
  [ -n "$rect" ] && [ "$(import -window root -crop "$rect" txt:- 2>/dev/null | tail -n +2 | awk '{ print $3 }' | sort -u | wc -l)" -gt 2 ]
}
keys_then popup 1 alt+e
wait_for 10 popup_drawn
out=$(probe)
check_value popup 1 "$out"
edit_black=$(black_pixels "$out")
[ "$edit_black" -eq 0 ] && ok "Edit items all grayed" || bad "Edit popup has $edit_black black pixels"
keys_then popup 0 Escape Escape
keys_then pane0 "Create a new document" alt+f
wait_for 10 popup_drawn
out=$(probe)
check_value popup 1 "$out"
check_value pane0 "Create a new document" "$out"
file_black=$(black_pixels "$out")
[ "$file_black" -gt 50 ] && ok "File items enabled" || bad "File popup has only $file_black black pixels"
keys_then pane0 Ready Escape Escape
check_value popup 0 "$out"
check_value pane0 Ready "$out"

# View, Toolbar and Status Bar are enabled: choosing them hides the bar and closes the menu.
keys_then toolbar 0 alt+v t
check_value popup 0 "$out"
check_value toolbar 0 "$out"
keys_then statusbar 0 alt+v s
check_value statusbar 0 "$out"
keys alt+v t
keys_then statusbar 1 alt+v s
check_value toolbar 1 "$out"
check_value statusbar 1 "$out"

# Ctrl+X has no handler: nothing happens, the program goes on. Caps Lock, sent after it, shows
# that it has been handled.
keys ctrl+x
keys_then pane1 CAP Caps_Lock
check_value title "Untitled - Ordavin" "$out"
# Caps Lock lights its pane while it is on.
check_value pane1 CAP "$out"
keys_then pane1 "" Caps_Lock
check_value pane1 "" "$out"

# File, Exit: the window closes and the document writes its settings.
keys alt+f x
if wait_for 10 gone "$app_pid"; then app_pid=; ok "File Exit ended the program"; else bad "File Exit left the program running"; fi
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNName[[:space:]]+REG_SZ[[:space:]]+E2ESource' && ok "DSNName written" || bad "DSNName: $reg"
echo "$reg" | grep -Eq 'DatabaseType[[:space:]]+REG_DWORD[[:space:]]+0x1' && ok "DatabaseType written" || bad "DatabaseType: $reg"

# The user logs off: the system asks, tells, and then ends the process. The document closes
# as at File Exit, so the settings it holds are written before the end.
start_ordavin "$exe"
# The first load has run once its message is in the pane.
wait_for 10 probe_is pane0 "$no_source"
wine reg delete "$key\\Settings" /f >/dev/null 2>&1
out=$(probe endsession)
check_value queryendsession 1 "$out"
check_value terminated 1 "$out"
wait_for 10 gone "$app_pid"
app_pid=
reg=$(wine reg query "$key\\Settings" 2>/dev/null | tr -d '\r')
echo "$reg" | grep -Eq 'DSNName[[:space:]]+REG_SZ[[:space:]]+E2ESource' && ok "DSNName written at the end of the session" || bad "DSNName at the end of the session: $reg"
echo "$reg" | grep -Eq 'DatabaseType[[:space:]]+REG_DWORD[[:space:]]+0x1' && ok "DatabaseType written at the end of the session" || bad "DatabaseType at the end of the session: $reg"

wine reg delete "$key" /f >/dev/null 2>&1
e2e_end
