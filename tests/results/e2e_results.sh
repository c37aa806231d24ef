#!/usr/bin/env bash
# End-to-end: the real Ordavin.exe under Wine on a private Xvfb loads t_event from the fixture
# server at start; a row is added on the server, F5 goes through the X server (xdotool), and
# after each load the list read back from the window (ListProbe.exe) must hold what the
# database holds; then the server restarts and the first F5 after it must load. The program
# reads through a source made as a user makes one for a server: host, port and login, no
# database of its own, so that only its "USE tamsel;" reaches the table.
# Usage: e2e_results.sh Ordavin.exe ListProbe.exe   (under tools/test: fixture and test DSN up)
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../tools/env.sh"
source "$here/../../tools/xvfb.sh"
source "$here/../support/e2e.sh"
exe=$1
probe_exe=$2
key='HKCU\Software\Local AppWizard-Generated Applications\Ordavin'
fixture="$here/../../tools/dbfixture"
dsn_tool="$here/../../tools/dsn"
source_name=OrdavinE2ENoDatabase

[ -n "${FIXTURE_PORT:-}" ] || { echo "e2e: FIXTURE_PORT is not set: no fixture server"; exit 77; }

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  "$fixture" sql "delete from t_event where id = 6" >/dev/null 2>&1
  wine reg delete "$key" /f >/dev/null 2>&1
  "$dsn_tool" remove --user "$source_name" >/dev/null 2>&1
  stop_xvfb
}
trap cleanup EXIT
start_xvfb || { echo "e2e: no X display"; exit 1; }

probe() { timeout 20 wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r' | iconv -f CP1252 -t UTF-8; }

# The list's columns 0, 1, 4, 5 and 8 (id, priority, ticks, amount, name) as tab-separated rows.
list_rows() {
  awk -F= '/^cell/ { split($1, rc, ","); sub(/^cell/, "", rc[1]); v = substr($0, index($0, "=") + 1)
    cell[rc[1], rc[2]] = v; if (rc[1] + 1 > n) n = rc[1] + 1 }
    END { for (r = 0; r < n; r++) print cell[r, 0] "\t" cell[r, 1] "\t" cell[r, 4] "\t" cell[r, 5] "\t" cell[r, 8] }' <<<"$1"
}
# The same columns as the database holds them; NULL shows as an empty cell.
db_rows() {
  "$fixture" sql "select id, priority, ticks, amount, name from t_event order by id" | tail -n +2 |
    awk -F'\t' -v OFS='\t' '{ for (i = 1; i <= NF; i++) if ($i == "NULL") $i = ""; print }'
}
# Waits for the list to have $1 rows, 30 s at most; prints the probe's full view.
has_rows() { [ "$(value rows "$(probe)")" == "$1" ]; }
wait_rows() {
  wait_for 30 has_rows "$1"
  local found=$?
  probe --cells
  return $found
}
compare() {  # compare WHAT PROBE-OUTPUT
  local want got
  want=$(db_rows)
  got=$(list_rows "$2")
  [ "$(wc -l <<<"$want")" -ge 5 ] || { bad "$1: the database gave no rows to compare"; return; }
  if [ "$want" == "$got" ]; then ok "$1: the list holds what the database holds"; else
    bad "$1: list and database differ"; diff <(echo "$want") <(echo "$got"); fi
}

wine reg delete "$key" /f >/dev/null 2>&1
"$dsn_tool" add --user "$source_name" "SQL Server Native Client 11.0" --server 127.0.0.1 --port "$FIXTURE_PORT" \
  --uid "${FIXTURE_USER:-ordavin}" --pwd-env FIXTURE_PASSWORD >/dev/null || { echo "e2e: could not register $source_name"; exit 1; }
wine reg add "$key\\Settings" /v DSNName /t REG_SZ /d "$source_name" /f >/dev/null 2>&1
"$fixture" sql "delete from t_event where id = 6" >/dev/null

start_ordavin "$exe"

if out=$(wait_rows 5); then ok "the first load shows 5 rows"; else bad "the first load: $(grep -E '^(rows|pane0)=' <<<"$out" | tr '\n' ' ')"; fi
grep -qx 'columns=14' <<<"$out" && ok "14 columns" || bad "columns: $(grep '^columns=' <<<"$out")"
grep -qx 'header1=Column 1' <<<"$out" && grep -qx 'width1=100' <<<"$out" && grep -qx 'width0=240' <<<"$out" &&
  ok "headers and widths" || bad "headers or widths"
compare "first load" "$out"

"$fixture" sql "insert into t_event (id, priority, ticks, amount, name) values (6, -7, 42, 2.50, 'Ærø added')" >/dev/null
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
keys F5
if out=$(wait_rows 6); then ok "F5 loads again: 6 rows"; else bad "F5: $(grep -E '^(rows|pane0)=' <<<"$out" | tr '\n' ' ')"; fi
grep -qx 'pane0=Ready' <<<"$out" && ok "Refresh shows Ready" || bad "pane after F5: $(grep '^pane0=' <<<"$out")"
compare "after F5" "$out"

# The server restarts: stopped and started again on the same port, with the fixture's data anew
# (row 6 gone). The connection the program holds is dead; the first F5 after it loads.
if "$fixture" stop >/dev/null && "$fixture" start >/dev/null; then
  port=$(sed -n 's/^FIXTURE_PORT=//p' "$ORDAVIN_CACHE/dbfixture.env")
  [ "$port" = "$FIXTURE_PORT" ] && ok "the server restarted on its port" ||
    bad "the server came back on port $port, not $FIXTURE_PORT: the data sources no longer reach it"
else
  bad "the server did not restart"
fi
keys F5
if out=$(wait_rows 5); then ok "the first F5 after the restart loads: 5 rows"; else bad "the first F5 after the restart: $(grep -E '^(rows|pane0)=' <<<"$out" | tr '\n' ' ')"; fi
grep -qx 'pane0=Ready' <<<"$out" && ok "it shows Ready" || bad "pane after the restart: $(grep '^pane0=' <<<"$out")"
compare "after the restart" "$out"

keys ctrl+q
if wait_for 10 gone "$app_pid"; then app_pid=; ok "Ctrl+Q ended the program"; else bad "Ctrl+Q left the program running"; fi

e2e_end
