#!/usr/bin/env bash
# The project's tools as a newcomer meets them: every script answers --help and -h and does
# nothing else; the DSN tool refuses a password that odbc.ini cannot keep; the fixture server
# keeps its port from one start to the next (who may reach it: fixture_access_test.sh).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
failures=0
scratch=$(mktemp -d)
# A fixture started by root runs as mysql, which must reach the scratch cache.
chmod 755 "$scratch"
trap 'ORDAVIN_CACHE=$scratch/cache "$root/tools/dbfixture" stop >/dev/null 2>&1; rm -rf "$scratch"' EXIT

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# A scratch cache and build folder show whether --help set up, built or started anything.
for tool in setup run test dsn dbfixture pgfixture wine-run format; do
  for flag in --help -h; do
    out=$(ORDAVIN_CACHE=$scratch/help ORDAVIN_TEST_CACHE=$scratch/help ORDAVIN_BUILD=$scratch/build \
      timeout 20 "$root/tools/$tool" "$flag" 2>&1)
    rc=$?
    if [ $rc = 0 ] && [[ ${out,,} == *usage* ]] && [ ! -e "$scratch/help" ] && [ ! -e "$scratch/build" ]; then
      ok "$tool $flag"
    else
      fail "$tool $flag: exit $rc, made $(ls "$scratch" | tr '\n' ' ')"; rm -rf "$scratch/help" "$scratch/build"
    fi
  done
done

for pw in ' lead' 'trail ' ' '; do
  out=$(PW_CASE=$pw "$root/tools/dsn" add --user OrdavinBlankPw MariaDB --server 127.0.0.1 --pwd-env PW_CASE 2>&1)
  if [ $? = 1 ] && [[ $out == *blank* ]] && [[ $("$root/tools/dsn" list 2>/dev/null) != *OrdavinBlankPw* ]]; then
    ok "password '$pw' refused"
  else
    fail "password '$pw': $out"
  fi
done

ports=()
for _ in 1 2; do
  out=$(ORDAVIN_CACHE=$scratch/cache "$root/tools/dbfixture" start 2>&1) || fail "the scratch fixture did not start: $out"
  ports+=("$(sed -n 's/^FIXTURE_PORT=//p' "$scratch/cache/dbfixture.env")")
  ORDAVIN_CACHE=$scratch/cache "$root/tools/dbfixture" stop >/dev/null
done
[ -n "${ports[0]}" ] && [ "${ports[0]}" = "${ports[1]}" ] && ok "the port stays ${ports[0]}" ||
  fail "the port moved: ${ports[*]}"
[ -z "$(ls -d "$scratch"/cache/ordavin-db.* 2>/dev/null)" ] && ok "stop removes the data folder" ||
  fail "data folder left in the cache"

# A port held by a socket that does not listen, as a client's own end of a connection holds it,
# answers no connect and so looks free; the server cannot bind it and must start on another.
held=${ports[0]}
python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", int(sys.argv[1]))); time.sleep(60)' "$held" &
holder=$!
sleep 0.5
out=$(ORDAVIN_CACHE=$scratch/cache "$root/tools/dbfixture" start 2>&1)
port=$(sed -n 's/^FIXTURE_PORT=//p' "$scratch/cache/dbfixture.env" 2>/dev/null)
ORDAVIN_CACHE=$scratch/cache "$root/tools/dbfixture" stop >/dev/null 2>&1
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
[ -n "$port" ] && [ "$port" != "$held" ] && ok "a held port moves the fixture to port $port" ||
  fail "the fixture did not start beside a held port $held: $out"

# Wine's desktop and services, which every test program shares, run for the whole test run and
# keep no test's output open: the test whose program happened to start them would not end until
# the last test had.
if [ -n "${WINEPREFIX:-}" ]; then
  held=0 open=
  for pid in $(pgrep -f 'system32\\(explorer\.exe /desktop( |$)|services\.exe)'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    held=$((held + 1))
    for fd in 1 2; do [[ $(readlink "/proc/$pid/fd/$fd") == pipe:* ]] && open+=" $pid/$fd"; done
  done
  [ $held = 2 ] && [ -z "$open" ] && ok "Wine's desktop and services write to no test's output" ||
    fail "Wine's desktop and services: $held running, output open at$open"
fi

echo "tools: $failures failure(s)"
[ $failures = 0 ]
