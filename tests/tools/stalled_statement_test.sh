#!/usr/bin/env bash
# A PostgreSQL statement the server itself stalls in, in the middle of its answer (here the last
# row sleeps; a lock wait or a slow function does the same): through psqlODBC it ends after the
# program's bound of a minute with the server's message, while the host answers every keepalive.
# A source or string with its own statement_timeout keeps it, and a connection that reads the
# whole result in one statement gets no bound. Prints the table of how each statement ended.
#
#   stalled_statement_test.sh PROBE.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/probe_test.sh"
probe=$1
needs PG_FIXTURE_PORT "PostgreSQL fixture"
at_exit=pg_end_run

# Sources as a Linux user writes them.
{
  pg_source "stall plain" 127.0.0.1 "$PG_FIXTURE_PORT"
  pg_source "stall pqopt" 127.0.0.1 "$PG_FIXTURE_PORT"
  echo "pqopt = connect_timeout=10"
  pg_source "stall own options" 127.0.0.1 "$PG_FIXTURE_PORT"
  echo "pqopt = options=-cstatement_timeout=2000"
  pg_source "stall conn settings" 127.0.0.1 "$PG_FIXTURE_PORT" "; set statement_timeout to 3000"
  pg_source "stall no cursor" 127.0.0.1 "$PG_FIXTURE_PORT"
  echo "UseDeclareFetch = 0"
} >"$scratch/odbc.ini"
import_sources "stall plain" "stall pqopt" "stall own options" "stall conn settings" "stall no cursor" || exit 1

# CONNECTION  WHAT-IT-SETS  SECONDS-FROM  SECONDS-TO  HOW-IT-ENDS  VALUES-READ (seconds after the
# connect). Short names in the string are the user's own keys as much as the long ones.
table=(
  "DSN=stall plain;|nothing|58|66|failed|2000"
  "DSN=stall pqopt;|pqopt connect_timeout=10|58|66|failed|2000"
  "DSN=stall own options;|pqopt options statement_timeout=2000|1|6|failed|2000"
  "DSN=stall plain;pqopt={options=-cstatement_timeout=2000};|string pqopt options|1|6|failed|2000"
  "DSN=stall conn settings;|ConnSettings statement_timeout 3000|2|7|failed|2000"
  "DSN=stall no cursor;|UseDeclareFetch=0|74|82|ok|2999"
  "DSN=stall plain;B6=0;|string B6=0 (UseDeclareFetch)|74|82|ok|2999"
  "DSN=stall plain;A7=3000;|string A7=3000 (Fetch)|58|66|failed|0"
)
# Three fetches of a thousand rows: the first two come at once, the third waits in the sleep,
# which ends without a row; a fetch of all three thousand waits in it at once.
sql="select n from generate_series(1, 3000) n where n < 3000 or pg_sleep(75) is null"
i=0
for row in "${table[@]}"; do
  timeout 200 wine "$probe" "${row%%|*}" "$sql" "$(winepath -w "$scratch/connected.$i")" >"$scratch/line.$i" 2>/dev/null &
  i=$((i + 1))
done
wait

printf '%-58s %-38s %s\n' "connection" "sets" "the probe's line"
i=0
for row in "${table[@]}"; do
  IFS='|' read -r connect sets from to ends values <<<"$row"
  line=$(tr -d '\r' <"$scratch/line.$i" | tr '\n' ' ')
  printf '%-58s %-38s %s\n' "$connect" "$sets" "${line:-(no end within 200 s)}"
  seconds=$(sed -n 's/.* seconds=\([0-9]*\) .*/\1/p' <<<"$line")
  if [[ $line != *statement=$ends* ]] || [ -z "$seconds" ]; then
    fail "$connect: want statement=$ends, got: $line"
  elif [ "$seconds" -lt "$from" ] || [ "$seconds" -gt "$to" ]; then
    fail "$connect: ended after $seconds s, not within $from-$to s"
  elif [[ $line != *" values=$values "* ]]; then
    fail "$connect: want values=$values, got: $line"
  elif [ "$ends" = failed ] && [[ $line != *"canceling statement due to statement timeout"* ]]; then
    fail "$connect: not the server's message: $line"
  fi
  i=$((i + 1))
done

probe_test_end
