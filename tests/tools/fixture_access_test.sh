#!/usr/bin/env bash
# The fixture servers are their owner's alone. Another local user reaches neither MariaDB nor
# PostgreSQL over a socket or over TCP without the password, as root, postgres or ordavin; with
# the password that user gets in, which shows that the refusals come from the servers' rules and
# not from a client that could not run. The tests' account, ordavin, cannot make itself more
# than it is: it edits no grant tables, sets no server variable that writes files, and runs no
# program on the server's machine.
set -uo pipefail
failures=0
ok() { echo "ok   $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

[ -n "${FIXTURE_PORT:-}" ] && [ -n "${PG_FIXTURE_PORT:-}" ] ||
  { echo "skip: no fixture servers (FIXTURE_PORT, PG_FIXTURE_PORT)"; exit 0; }
[ "$(id -u)" = 0 ] || { echo "skip: only root can act as another local user"; exit 0; }
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
psql=$(ls -d /usr/lib/postgresql/*/bin/psql | tail -n 1)
marker=424242

# Runs as "nobody", with no environment of ours but the VAR=VALUE words given first.
other() {
  local envs=()
  while [[ ${1:-} == [A-Z]*=* ]]; do envs+=("$1"); shift; done
  (cd / && env -i PATH=/usr/bin:/bin HOME=/nonexistent PGPASSFILE=/nonexistent/.pgpass PGCONNECT_TIMEOUT=5 "${envs[@]}" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@") 2>&1
}
refused='Access denied|Permission denied|through socket .*\(13\)|password authentication failed|no password supplied|no pg_hba.conf entry'
expect_refused() {
  local label=$1 out; shift
  out=$(other "$@")
  if [[ $out != *$marker* ]] && [[ $out =~ $refused ]]; then ok "$label: refused"; else fail "$label: $out"; fi
}
expect_in() {
  local label=$1 out; shift
  out=$(other "$@")
  [[ $out == *$marker* ]] && ok "$label: in" || fail "$label: $out"
}

maria=(mariadb --no-defaults --connect-timeout=5 -N -e "select $marker")
maria_tcp=("${maria[@]}" -h127.0.0.1 -P"$FIXTURE_PORT")
maria_socket=("${maria[@]}" --protocol=socket --socket="$FIXTURE_SOCKET")
expect_refused "another user, MariaDB TCP with no user name" "${maria_tcp[@]}" -u ''
for who in root ordavin; do
  expect_refused "another user, MariaDB TCP as $who without a password" "${maria_tcp[@]}" -u"$who"
  expect_refused "another user, MariaDB socket as $who without a password" "${maria_socket[@]}" -u"$who"
  expect_refused "another user, MariaDB socket as $who with ordavin's password" \
    MYSQL_PWD="$FIXTURE_PASSWORD" "${maria_socket[@]}" -u"$who"
done
expect_in "another user, MariaDB TCP as ordavin with its password" \
  MYSQL_PWD="$FIXTURE_PASSWORD" "${maria_tcp[@]}" -uordavin

pg=("$psql" -X -w -A -t -c "select $marker")
pg_tcp=("${pg[@]}" -h 127.0.0.1 -p "$PG_FIXTURE_PORT")
pg_socket=("${pg[@]}" -h "$PG_FIXTURE_SOCKET_DIR" -p "$PG_FIXTURE_PORT")
for who in postgres ordavin; do
  for db in postgres tamsel; do
    expect_refused "another user, PostgreSQL TCP as $who to $db without a password" "${pg_tcp[@]}" -U "$who" -d "$db"
    expect_refused "another user, PostgreSQL socket as $who to $db without a password" \
      "${pg_socket[@]}" -U "$who" -d "$db"
  done
  expect_refused "another user, PostgreSQL socket as $who with ordavin's password" \
    PGPASSWORD="$PG_FIXTURE_PASSWORD" "${pg_socket[@]}" -U "$who" -d tamsel
done
expect_refused "another user, PostgreSQL TCP as postgres with ordavin's password" \
  PGPASSWORD="$PG_FIXTURE_PASSWORD" "${pg_tcp[@]}" -U postgres -d postgres
expect_in "another user, PostgreSQL TCP as ordavin with its password" \
  PGPASSWORD="$PG_FIXTURE_PASSWORD" "${pg_tcp[@]}" -U ordavin -d tamsel

for path in "$(dirname "$FIXTURE_SOCKET")" "$PG_FIXTURE_SOCKET_DIR" "$ORDAVIN_CACHE/dbfixture.secret" \
  "$FIXTURE_DIR/client.cnf" "$ORDAVIN_CACHE/pgfixture.password"; do
  mode=$(stat -c %a "$path")
  [ -d "$path" ] && want=700 || want=600
  [ "$mode" = $want ] && ok "$path is $want" || fail "$path is $mode"
done

# What ordavin may do on MariaDB: its own databases, nothing beyond.
as_maria() { MYSQL_PWD=$FIXTURE_PASSWORD mariadb --no-defaults -h127.0.0.1 -P"$FIXTURE_PORT" -uordavin -N -e "$1" 2>&1; }
for probe in "update mysql.global_priv set Priv = Priv where User = 'ordavin'" \
  "set global general_log_file = @@general_log_file" \
  "grant all on *.* to current_user()" \
  "select $marker into outfile 'ordavin-probe.txt'"; do
  out=$(as_maria "$probe")
  [[ $out == *denied* ]] && ok "MariaDB ordavin: '$probe' refused" || fail "MariaDB ordavin: '$probe': $out"
done
[ -n "$(as_maria 'select @@secure_file_priv')" ] && ok "MariaDB: files only in the server's folder" ||
  fail "MariaDB: secure_file_priv unset"
out=$(as_maria "select @@bind_address")
[ "$out" = 127.0.0.1 ] && ok "MariaDB: loopback only" || fail "MariaDB bind address $out"
out=$(as_maria "create temporary table tamsel.t_probe (n int); insert into tamsel.t_probe values ($marker); select n from tamsel.t_probe")
[ "$out" = $marker ] && ok "MariaDB ordavin: works in tamsel" || fail "MariaDB ordavin in tamsel: $out"
out=$("$root/tools/dbfixture" sql "select count(*) from mysql.global_priv where User = '' or (User = 'root' and Host <> 'localhost')" 2>&1)
grep -qx 0 <<<"$out" && ok "MariaDB: no anonymous or extra root accounts" || fail "MariaDB accounts: $out"

# What ordavin may do on PostgreSQL: read its databases, run nothing on the machine.
as_pg() { PGPASSWORD=$PG_FIXTURE_PASSWORD "$psql" -X -w -A -t -h 127.0.0.1 -p "$PG_FIXTURE_PORT" -U ordavin -d tamsel -c "$1" 2>&1; }
out=$(as_pg "copy (select $marker) to program 'cat >/dev/null'")
[[ $out == *'permission denied'* || $out == *'must be superuser'* ]] && ok "PostgreSQL ordavin: copy to program refused" ||
  fail "PostgreSQL ordavin: copy to program: $out"
out=$(as_pg "select rolsuper, rolcreaterole, rolcreatedb from pg_roles where rolname = current_user")
[ "$out" = "f|f|f" ] && ok "PostgreSQL ordavin: no superuser, no roles, no databases" || fail "PostgreSQL ordavin's role: $out"
out=$(as_pg "select count(*) from t_event")
[ "$out" = 5 ] && ok "PostgreSQL ordavin: reads tamsel" || fail "PostgreSQL ordavin reading tamsel: $out"
out=$("$root/tools/pgfixture" sql postgres "select count(*) from pg_hba_file_rules where auth_method = 'trust' or error is not null" 2>&1)
grep -qx ' *0' <<<"$out" && ok "PostgreSQL: no trust in pg_hba" || fail "PostgreSQL pg_hba: $out"

echo "fixture access: $failures failure(s)"
[ $failures = 0 ]
