# Sourced by the tests that run a probe program through data sources they register: where the
# project and its tools are, one way to report and to end, the sources a user writes by hand,
# and one exit that removes what the test registered and made. A test with more to stop (a
# server of its own, a namespace) puts it in at_exit.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tools/env.sh"
dsn=$root/tools/dsn
failures=0
names=()
at_exit=:
scratch=$(mktemp -d)

probe_test_exit() {
  local n
  eval "$at_exit"
  for n in "${names[@]}"; do
    "$dsn" remove --user "$n" >/dev/null 2>&1
    "$dsn" remove --system "$n" >/dev/null 2>&1
  done
  rm -rf "$scratch"
}
trap probe_test_exit EXIT

ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
# needs VARIABLE WHAT: without it the test is skipped.
needs() { [ -n "${!1:-}" ] || { echo "$1 is not set: no $2, skipped"; exit 0; }; }

# import_sources NAME...: registers the sources of $scratch/odbc.ini (a user's) and
# $scratch/etc-odbc.ini (the machine's, made empty when missing) with the DSN tool, as a user
# does; fails unless every NAME was imported.
import_sources() {
  local out
  names+=("$@")
  [ -e "$scratch/etc-odbc.ini" ] || : >"$scratch/etc-odbc.ini"
  out=$("$dsn" import --user-file "$scratch/odbc.ini" --system-file "$scratch/etc-odbc.ini" 2>&1)
  [ "$(grep -c '^dsn: imported' <<<"$out")" = $# ] || { fail "import: $out"; return 1; }
}

# pg_source NAME SERVER PORT [CONNSETTINGS...]: a PostgreSQL source as a Linux user writes it in
# odbc.ini, whose connections carry the run's name (pg_run) whatever statement the driver sends.
pg_run=probe_$$_$RANDOM
pg_source() {
  printf '[%s]\nDriver = PostgreSQL Unicode\nServername = %s\nPort = %s\nDatabase = tamsel\n' "$1" "$2" "$3"
  printf 'Username = %s\nPassword = %s\n' "$PG_FIXTURE_USER" "$PG_FIXTURE_PASSWORD"
  printf 'ConnSettings = set application_name to %s%s\n' "$pg_run" "${4:-}"
}
# The server would go on with the statements of probes that were stopped.
pg_end_run() {
  "$root/tools/pgfixture" sql tamsel "select pg_terminate_backend(pid)
    from pg_stat_activity where application_name = '$pg_run'" >/dev/null 2>&1
}

# The summary line; fails when anything failed.
probe_test_end() {
  [ $failures = 0 ] && echo "all passed" || echo "$failures failed"
  [ $failures = 0 ]
}
