#!/usr/bin/env bash
# Runs bench_list_load on a private fixture server whose t_event gets the shape of a real event
# table (int, varchar(40), double, datetime, varchar(200) of about 100 characters, decimal(12,2))
# with 100,000, then 1,000,000 rows. Each figure comes from a process of its own; a round runs
# plain fetch, plain fill, the program's load and Refresh, and the real program's close one after
# the other, its ratios are taken within the round, and the medians of the rounds are printed.
# Usage: bench/run_list_bench.sh BUILD_DIR
#   BENCH_ROWS="100000 1000000"   the sizes to run
#   BENCH_ROUNDS_100000=5 BENCH_ROUNDS_1000000=3   rounds per size (BENCH_ROUNDS_<rows>, default 3)
#   BENCH_SKIP="close"            steps to leave out (any of: refresh close)
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tools/env.sh"
source "$here/../tools/xvfb.sh"
build=$(cd "${1:?usage: run_list_bench.sh BUILD_DIR}" && pwd)
bench=$build/bench/bench_list_load.exe
program=$build/app/Ordavin.exe

if [ "${2:-}" != --with-fixture ]; then
  if [ -z "${DISPLAY:-}" ]; then trap stop_xvfb EXIT; start_xvfb || exit 1; fi
  "$here/../tools/dbfixture" run -- "$here/run_list_bench.sh" "$build" --with-fixture
  exit $?
fi

export ORDAVIN_TEST_DSN=OrdavinBench
"$here/../tools/dsn" add-fixture --user "$ORDAVIN_TEST_DSN" --driver "SQL Server Native Client 11.0" >/dev/null || exit 1
trap '"$here/../tools/dsn" remove --user "$ORDAVIN_TEST_DSN" >/dev/null 2>&1' EXIT
run() { ORDAVIN_BENCH_LIST="$*" timeout 1500 wine "$bench" 2>/dev/null | tr -d '\r'; }
make_rows() {
  "$here/../tools/dbfixture" sql "use tamsel; drop table if exists t_event;
    create table t_event (id int primary key, name varchar(40), amount double, created datetime,
      note varchar(200), price decimal(12,2));
    insert into t_event select seq, concat('event ', seq), seq / 4, '2024-01-01' + interval seq second,
      left(repeat(concat('note ', seq, ' of the event table, '), 8), 95 + seq % 11), (seq % 100000) / 100
      from seq_1_to_$1;" >/dev/null
}
value() { sed -n "s/\(^\|.* \)$1=\([^ ]*\).*/\2/p" <<<"$2" | head -1; }
line() { grep "^$1 " <<<"$2" | head -1; }
skip() { [[ " ${BENCH_SKIP:-} " == *" $1 "* ]]; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for rows in ${BENCH_ROWS:-100000 1000000}; do
  make_rows "$rows"
  rounds_var=BENCH_ROUNDS_$rows
  rounds=${!rounds_var:-3}
  results=
  for round in $(seq "$rounds"); do
    fetch=$(run fetch); fill=$(run fill)
    if skip refresh; then load=$(run load once); else load=$(run load); fi
    close=-
    skip close || close=$(ORDAVIN_BENCH_EXE=$program ORDAVIN_BENCH_ROWS=$rows run close)
    tf=$(value seconds "$fetch"); tff=$(value seconds "$fill")
    tl=$(value seconds "$(line load "$load")"); pl=$(value peak_mb "$(line load "$load")")
    tr=$(value seconds "$(line refresh "$load")"); pr=$(value peak_mb "$(line refresh "$load")")
    tc=$(value seconds "$(line close "$close")")
    r=$(awk -v rows=$rows -v tf=$tf -v tff=$tff -v tl=$tl -v tr="${tr:--}" -v tc="${tc:--}" -v pl=$pl -v pr="${pr:--}" 'BEGIN {
      printf "%d %.3f %.3f %.3f %.3f %s %s %s %s %s\n", rows, tf, tff - tf, tl, tl / tff,
        tr, (tr == "-" ? "-" : sprintf("%.3f", tr / tl)), tc, pl, pr }')
    echo "round $round: rows fetch fill load load/(fetch+fill) refresh refresh/load close peak_load_mb peak_refresh_mb = $r"
    results+="$r"$'\n'
  done
  printf 'median of %d rounds, %d rows:' "$rounds" "$rows"
  for field in 2 3 4 5 6 7 8 9 10; do
    printf ' %s' "$(awk -v f=$field 'NF { if ($f != "-") print $f }' <<<"$results" | median)"
  done
  echo "   (fetch fill load load/(fetch+fill) refresh refresh/load close peak_load_mb peak_refresh_mb)"
done
