#!/usr/bin/env bash
# A network that goes in the middle of a psqlODBC answer: the statement ends within the
# program's bound for a lost network, about a minute, and a source or string with its own
# keepalive options keeps them. The network is a virtual link between two network namespaces of
# a user namespace (no root needed): one side runs the probe, the other a bridge to the
# PostgreSQL fixture. Taking the bridge's end of the link down drops every packet without a word
# to the client, as a pulled cable or a lost VPN does; a server that still acknowledges packets
# is another matter, which no driver setting bounds. Prints the table of how each statement
# ended.
#
#   lost_network_test.sh PROBE.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/probe_test.sh"
probe=$1
needs PG_FIXTURE_PORT "PostgreSQL fixture"
for tool in socat ip ss nsenter unshare; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 0; }
done
unshare -rn true 2>/dev/null || { echo "no user and network namespaces here: skipped"; exit 0; }
pids=()
at_exit='for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null; done; pg_end_run'

# The server's side of the link reaches the fixture through a socket file, which both namespaces
# see. Each bridge is a process group of its own, which ends with the connections it forked.
setsid socat UNIX-LISTEN:"$scratch/pg.sock",fork TCP:127.0.0.1:"$PG_FIXTURE_PORT" &
pids+=($!)
server=10.119.0.2

# Sources as a Linux user writes them, at the far side of the link.
{
  pg_source "lost net plain" "$server" 5432
  pg_source "lost net pqopt" "$server" 5432
  echo "pqopt = connect_timeout=10"
  pg_source "lost net keepalive" "$server" 5432
  printf 'KeepaliveTime = 2\nKeepaliveInterval = 1\n'
  pg_source "lost net own options" "$server" 5432
  echo "pqopt = keepalives_idle=3 keepalives_interval=1 keepalives_count=2"
} >"$scratch/odbc.ini"
import_sources "lost net plain" "lost net pqopt" "lost net keepalive" "lost net own options" || exit 1

# CONNECTION  WHAT-IT-SETS  SECONDS-FROM  SECONDS-TO (after the link went; the statement ends in
# an error). The program's probes begin after half a minute without a packet, and the connection
# ends a minute after the last packet, which came at most half a minute before the link went.
table=(
  "DSN=lost net plain;|nothing|25|75"
  "DSN=lost net pqopt;|pqopt connect_timeout=10|25|75"
  "DSN=lost net keepalive;|KeepaliveTime=2 KeepaliveInterval=1|0|25"
  "DSN=lost net own options;|pqopt keepalives 3/1/2|0|15"
  "DSN=lost net plain;pqopt={keepalives_idle=3 keepalives_interval=1 keepalives_count=2};|string pqopt keepalives|0|15"
)
# Rows come at once, then the server sleeps before the last one: the link goes while the
# statement waits in the middle of its answer.
sql="select n from generate_series(1, 100000) n where n < 100000 or pg_sleep(150) is null"

cat >"$scratch/inside.sh" <<'INSIDE'
# Inside the client's namespace: $1 scratch folder, $2 server address, $3 probe, then the
# connection strings.
scratch=$1 server=$2 probe=$3 sql=$4
shift 4
ip link set lo up
setsid unshare -n bash -c "until ip link show far >/dev/null 2>&1; do sleep 0.05; done
  ip link set lo up; ip addr add $server/24 dev far; ip link set far up
  exec socat TCP-LISTEN:5432,bind=$server,fork,reuseaddr UNIX-CONNECT:$scratch/pg.sock" &
far_side=$!
sleep 0.2
ip link add near type veth peer name far && ip link set far netns "$far_side" &&
  ip addr add "${server%.*}.1/24" dev near && ip link set near up || exit 1
until (exec 3<>"/dev/tcp/$server/5432") 2>/dev/null; do sleep 0.1; done
i=0 probes=()
for connect in "$@"; do
  {
    timeout 200 wine "$probe" "$connect" "$sql" "$(winepath -w "$scratch/connected.$i")" >"$scratch/line.$i" 2>/dev/null
    date +%s.%N >"$scratch/ended.$i"
  } &
  probes+=($!)
  i=$((i + 1))
done
until [ -e "$scratch/drop" ]; do sleep 0.1; done
# The far side acknowledges a request it has read up to 200 ms later, and a request still
# unacknowledged when the link goes is retransmitted, never probed: keepalives alone would not end
# it for a quarter of an hour. The link goes once the far side has acknowledged every request.
until ss -Htn state established "( dport = :5432 )" | awk '$2 != 0 { exit 1 }'; do sleep 0.02; done
nsenter -t "$far_side" -n ip link set far down
date +%s.%N >"$scratch/dropped"
wait "${probes[@]}"
kill -- "-$far_side"
INSIDE
connects=()
for row in "${table[@]}"; do connects+=("${row%%|*}"); done
setsid unshare -rn bash "$scratch/inside.sh" "$scratch" "$server" "$probe" "$sql" "${connects[@]}" &
inside=$!
pids+=($inside)

# The link goes once every statement waits in the server's sleep.
sleeping=0
for _ in $(seq 600); do
  sleeping=$("$root/tools/pgfixture" sql tamsel \
    "select count(*) from pg_stat_activity where wait_event = 'PgSleep' and application_name = '$pg_run'" 2>/dev/null |
    sed -n 's/^ *\([0-9][0-9]*\) *$/\1/p')
  [ "$sleeping" = "${#table[@]}" ] && break
  kill -0 "$inside" 2>/dev/null || break
  sleep 0.1
done
[ "$sleeping" = "${#table[@]}" ] || fail "only ${sleeping:-no} statements reached the server's sleep"
touch "$scratch/drop"
wait "$inside"

printf '%-60s %-36s %s\n' "connection" "sets" "seconds after the link went, the probe's line"
i=0
for row in "${table[@]}"; do
  IFS='|' read -r connect sets from to <<<"$row"
  line=$(tr -d '\r' <"$scratch/line.$i" | tr '\n' ' ')
  seconds=$(awk '{ printf "%d", $1 - d }' d="$(cat "$scratch/dropped" 2>/dev/null)" "$scratch/ended.$i" 2>/dev/null)
  printf '%-60s %-36s %s\n' "$connect" "$sets" "${seconds:-?} ${line:-(no end within 200 s)}"
  if [[ $line != *statement=failed* ]] || [ -z "$seconds" ]; then
    fail "$connect: $line"
  elif [ "$seconds" -lt "$from" ] || [ "$seconds" -gt "$to" ]; then
    fail "$connect: ended after $seconds s, not within $from-$to s"
  elif [[ $line != *"connection has been lost"* ]] && [[ $line != *"timed out"* ]]; then
    fail "$connect: no message of a lost connection: $line"
  fi
  i=$((i + 1))
done

probe_test_end
