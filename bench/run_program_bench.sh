#!/usr/bin/env bash
# The results list of the real Ordavin.exe timed from outside, beside plain fetch and plain fill
# in the same round, on a private fixture server whose t_event has the shape of a real event table
# (see run_list_bench.sh). For each size the script makes t_event with that many rows and beside
# it t_fewer (one row fewer), t_more (one more), t_ten (10) and t_none (empty); bench_list_load
# "program" renames them in turn to t_event and times View Refresh until the list answers the new
# count. The last round of each size also times F5 with the server stopped, and closing the
# program. Then 200 Refreshes of 10,000 rows in a row. Ratios are taken within a round; medians
# of the rounds are printed.
# Usage: bench/run_program_bench.sh BUILD_DIR
#   BENCH_ROWS="100000 1000000"   the sizes to run
#   BENCH_ROUNDS_<rows>=3          rounds per size (default 3)
#   BENCH_REPEATS=200              Refreshes of 10,000 rows (0: none)
#   BENCH_PROGRAM=PATH             another build of Ordavin.exe to time
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tools/env.sh"
source "$here/../tools/xvfb.sh"
build=$(cd "${1:?usage: run_program_bench.sh BUILD_DIR}" && pwd)
bench=$build/bench/bench_list_load.exe
program=${BENCH_PROGRAM:-$build/app/Ordavin.exe}
fixture=$here/../tools/dbfixture

if [ "${2:-}" != --with-fixture ]; then
  if [ -z "${DISPLAY:-}" ]; then trap stop_xvfb EXIT; start_xvfb || exit 1; fi
  "$fixture" run -- "$here/run_program_bench.sh" "$build" --with-fixture
  exit $?
fi

export ORDAVIN_TEST_DSN=OrdavinBench ORDAVIN_BENCH_EXE=$program
"$here/../tools/dsn" add-fixture --user "$ORDAVIN_TEST_DSN" --driver "SQL Server Native Client 11.0" >/dev/null || exit 1
work=$(mktemp -d)
trap '"$here/../tools/dsn" remove --user "$ORDAVIN_TEST_DSN" >/dev/null 2>&1; rm -rf "$work"' EXIT
run() { ORDAVIN_BENCH_LIST="$*" timeout 3000 wine "$bench" 2>/dev/null | tr -d '\r'; }
row_select() {  # the rows FROM..TO of the event table's shape
  echo "select seq, concat('event ', seq), seq / 4, '2024-01-01' + interval seq second,
    left(repeat(concat('note ', seq, ' of the event table, '), 8), 95 + seq % 11), (seq % 100000) / 100
    from seq_$1_to_$2"
}
make_tables() {
  "$fixture" sql "use tamsel; drop table if exists t_event, t_full, t_fewer, t_more, t_ten, t_none;
    create table t_event (id int primary key, name varchar(40), amount double, created datetime,
      note varchar(200), price decimal(12,2));
    insert into t_event $(row_select 1 "$1");
    create table t_fewer like t_event; insert into t_fewer select * from t_event where id < $1;
    create table t_more like t_event; insert into t_more select * from t_event;
    insert into t_more $(row_select $(($1 + 1)) $(($1 + 1)));
    create table t_ten like t_event; insert into t_ten select * from t_event where id <= 10;
    create table t_none like t_event;" >/dev/null
}
value() { sed -n "s/\(^\|.* \)$1=\([^ ]*\).*/\2/p" <<<"$2" | head -1; }
line() { grep "^$1 " <<<"$2" | head -1; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The program's steps; with "stop", the server is stopped when it asks and started again after.
# Its output goes to a file unfiltered, so that the request shows there as soon as it is made.
run_program() {
  local out=$work/program.out stop=$work/stopped
  rm -f "$out" "$stop"
  if [ "${1:-}" != stop ]; then run program; return; fi
  ORDAVIN_BENCH_LIST=program ORDAVIN_BENCH_STOP_FILE="Z:${stop//\//\\}" timeout 3000 wine "$bench" >"$out" 2>/dev/null &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null && ! grep -q '^stop-server' "$out"; do sleep 0.2; done
  if grep -q '^stop-server' "$out"; then "$fixture" stop >/dev/null; touch "$stop"; fi
  wait "$pid"
  tr -d '\r' <"$out"
  "$fixture" start >/dev/null
}

fields="fetch fill first_load load/(fetch+fill) load/fetch refresh_same refresh_fewer refresh_more max_refresh/load to_ten server_stopped close peak_fill_mb peak_load_mb peak_end_mb"
for rows in ${BENCH_ROWS:-100000 1000000}; do
  make_tables "$rows"
  rounds_var=BENCH_ROUNDS_$rows
  rounds=${!rounds_var:-3}
  results=
  for round in $(seq "$rounds"); do
    fetch=$(run fetch); fill=$(run fill)
    close=-; stopped=
    if [ "$round" -eq "$rounds" ]; then
      close=$(ORDAVIN_BENCH_ROWS=$rows run close)
      prog=$(ORDAVIN_BENCH_ROWS=$rows run_program stop)
    else
      prog=$(ORDAVIN_BENCH_ROWS=$rows run_program)
    fi
    tf=$(value seconds "$fetch"); tff=$(value seconds "$fill"); pf=$(value peak_mb "$fill")
    tl=$(value seconds "$(line first_load "$prog")"); pl=$(value peak_mb "$(line first_load "$prog")")
    ts=$(value seconds "$(line refresh_same "$prog")")
    tw=$(value seconds "$(line refresh_fewer "$prog")")
    tm=$(value seconds "$(line refresh_more "$prog")")
    tt=$(value seconds "$(line to_ten "$prog")")
    pe=$(value peak_mb "$(line reload "$prog")")
    tx=$(value seconds "$(line server_stopped "$prog")")
    tc=$(value seconds "$(line close "$close")")
    r=$(awk -v rows=$rows -v tf=$tf -v tff=$tff -v tl=$tl -v ts=$ts -v tw=$tw -v tm=$tm -v tt=$tt \
      -v tx="${tx:--}" -v tc="${tc:--}" -v pf=$pf -v pl=$pl -v pe=$pe 'BEGIN {
      mx = ts; if (tw > mx) mx = tw; if (tm > mx) mx = tm
      printf "%d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %s %s %s %s %s\n", rows, tf, tff - tf, tl,
        tl / tff, tl / tf, ts, tw, tm, mx / tl, tt, tx, tc, pf, pl, pe }')
    echo "round $round: rows $fields = $r"
    results+="$r"$'\n'
  done
  printf 'median of %d rounds, %d rows:' "$rounds" "$rows"
  for field in $(seq 2 16); do
    printf ' %s' "$(awk -v f=$field 'NF { if ($f != "-") print $f }' <<<"$results" | median)"
  done
  echo "   ($fields)"
done

if [ "${BENCH_REPEATS:-200}" -gt 0 ]; then
  make_tables 10000
  ORDAVIN_BENCH_ROWS=10000 ORDAVIN_BENCH_REPEATS=${BENCH_REPEATS:-200} run repeat
fi
