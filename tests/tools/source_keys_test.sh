#!/usr/bin/env bash
# A data source's own keys win over the program's: for sources written by the DSN tool and by
# hand in a user's odbc.ini (then imported), the server reports what the connection uses. Prints
# the table of what each source sets against what the connection got.
#
#   source_keys_test.sh PROBE.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/probe_test.sh"
probe=$1
needs FIXTURE_PORT fixture
silent_pid=
at_exit='[ -n "$silent_pid" ] && kill "$silent_pid" 2>/dev/null'

# A server that accepts the connection and never answers.
python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(16)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept()[0])
' > "$scratch/silent.port" &
silent_pid=$!
for _ in $(seq 50); do [ -s "$scratch/silent.port" ] && break; sleep 0.1; done
silent_port=$(cat "$scratch/silent.port")

# Sources as the DSN tool writes them.
export KEYS_PASSWORD=$FIXTURE_PASSWORD
tool_add() {
  local name=$1 port=$2; shift 2
  names+=("$name")
  "$dsn" add --user "$name" "SQL Server Native Client 11.0" --server 127.0.0.1 --port "$port" \
    --database tamsel --uid "$FIXTURE_USER" --pwd-env KEYS_PASSWORD "$@" >/dev/null || fail "dsn add $name"
}
tool_add OrdavinKeysNone "$FIXTURE_PORT"
tool_add OrdavinKeysCharset "$FIXTURE_PORT" --charset latin1
tool_add OrdavinKeysRead "$FIXTURE_PORT" --key READ_TIMEOUT=2
tool_add OrdavinKeysConn "$silent_port" --key CONN_TIMEOUT=2
tool_add OrdavinKeysSilent "$silent_port"
# Registered before the tool wrote a source's own key: its driver is still known from the list.
tool_add OrdavinKeysListOnly "$FIXTURE_PORT"
wine reg delete 'HKCU\Software\ODBC\ODBC.INI\OrdavinKeysListOnly' /f >/dev/null 2>&1 || fail "reg delete"

# Sources as a Linux user writes them: the machine's driver label, keys in any case and spacing,
# comments; none of the keys the DSN tool adds. One is a system source.
cat > "$scratch/odbc.ini" <<INI
# my own sources
[ODBC]
Trace = No

[hand none]
Driver=MariaDB Unicode
SERVER=127.0.0.1
port = $FIXTURE_PORT
database=tamsel
user = $FIXTURE_USER
password=$FIXTURE_PASSWORD

; the old latin1 client
[hand read]
Description = times out soon
driver = MariaDB Unicode
server = 127.0.0.1
Port=$FIXTURE_PORT
  Database   =   tamsel
USER=$FIXTURE_USER
PASSWORD = $FIXTURE_PASSWORD
read_timeout = 2

[hand conn]
Driver = MariaDB Unicode
Server = 127.0.0.1
Port = $silent_port
conn_timeout=2
INI
cat > "$scratch/etc-odbc.ini" <<INI
[hand charset]
Driver = MariaDB Unicode
Server = 127.0.0.1
Port = $FIXTURE_PORT
Database = tamsel
User = $FIXTURE_USER
Password = $FIXTURE_PASSWORD
CHARSET=latin1
INI
import_sources "hand none" "hand read" "hand conn" "hand charset" && ok "import"
key_export() {
  local t; t=$(mktemp "$scratch/XXXX.reg")
  wine regedit /e "$(winepath -w "$t")" "$1" >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$t" 2>/dev/null | tr -d '\r'
}
for key in 'HKEY_CURRENT_USER\Software\ODBC\ODBC.INI\hand read' 'HKEY_LOCAL_MACHINE\Software\ODBC\ODBC.INI\hand charset' \
    'HKEY_CURRENT_USER\Software\ODBC\ODBC.INI\OrdavinKeysNone'; do
  exported=$(key_export "$key")
  if [[ $exported == *'"Driver"="/'*libmaodbc.so* ]] && [[ ${exported,,} != *password* ]] && [[ ${exported,,} != *pwd* ]]; then
    ok "registry keys of ${key##*\\}, no password"
  else
    fail "registry keys of ${key##*\\}: $exported"
  fi
done

# SOURCE  WHAT-IT-SETS  EXPECTED-LINE (a regular expression on the probe's line)
table=(
  "OrdavinKeysNone|none|connect=ok charset=utf8mb4 sleep=ok narrow_cp=65001"
  "OrdavinKeysCharset|Charset=latin1|connect=ok charset=latin1 sleep=ok narrow_cp=1252"
  "OrdavinKeysRead|READ_TIMEOUT=2|connect=ok charset=utf8mb4 sleep=failed narrow_cp=65001"
  "OrdavinKeysConn|CONN_TIMEOUT=2|connect=failed connect_s=[2-6] "
  "OrdavinKeysSilent|none (silent server)|connect=failed connect_s=1[4-9] "
  "OrdavinKeysListOnly|none, no key of its own|connect=ok charset=utf8mb4 sleep=ok narrow_cp=65001"
  "hand none|none|connect=ok charset=utf8mb4 sleep=ok narrow_cp=65001"
  "hand charset|CHARSET=latin1 (system)|connect=ok charset=latin1 sleep=ok narrow_cp=1252"
  "hand read|read_timeout = 2|connect=ok charset=utf8mb4 sleep=failed narrow_cp=65001"
  "hand conn|conn_timeout=2|connect=failed connect_s=[2-6] "
)
printf '%-20s %-24s %s\n' "source" "sets" "the connection (from the server)"
for row in "${table[@]}"; do
  IFS='|' read -r name sets want <<<"$row"
  line=$(wine "$probe" "DSN=$name;" 3 2>/dev/null | tr -d '\r')
  printf '%-20s %-24s %s\n' "$name" "$sets" "${line%% error=*}"
  [[ $line =~ ^$want ]] || fail "$name: want '$want', got '$line'"
done

probe_test_end
