#!/usr/bin/env bash
# Runs bench_list_load on a private fixture server whose t_event gets 6 mixed columns and
# 100,000, then 1,000,000 rows; each figure comes from a process of its own.
# Usage: bench/run_list_bench.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tools/env.sh"
source "$here/../tools/xvfb.sh"
bench=${1:?usage: run_list_bench.sh BUILD_DIR}/bench/bench_list_load.exe

if [ "${2:-}" != --with-fixture ]; then
  if [ -z "${DISPLAY:-}" ]; then trap stop_xvfb EXIT; start_xvfb || exit 1; fi
  "$here/../tools/dbfixture" run -- "$here/run_list_bench.sh" "$1" --with-fixture
  exit $?
fi

export ORDAVIN_TEST_DSN=OrdavinBench
"$here/../tools/dsn" add-fixture --user "$ORDAVIN_TEST_DSN" --driver "SQL Server Native Client 11.0" >/dev/null || exit 1
trap '"$here/../tools/dsn" remove --user "$ORDAVIN_TEST_DSN" >/dev/null 2>&1' EXIT
run() { ORDAVIN_BENCH_LIST="$*" timeout 1200 wine "$bench" 2>/dev/null | tr -d '\r'; }
make_rows() {
  "$here/../tools/dbfixture" sql "use tamsel; drop table if exists t_event;
    create table t_event (id int primary key, name varchar(32), amount double, created datetime,
      level smallint, note varchar(40));
    insert into t_event select seq, concat('event ', seq), seq / 4, '2024-01-01' + interval seq second,
      seq % 1000, repeat('x', 1 + seq % 20) from seq_1_to_$1;" >/dev/null
}
value() { sed -n "s/\(^\|.* \)$1=\([^ ]*\).*/\2/p" <<<"$2"; }

make_rows 1000
run startup
for rows in 100000 1000000; do
  make_rows $rows
  fetch=$(run fetch); fill=$(run fill)
  if [ $rows = 100000 ]; then load=$(run load); else load=$(run load once); fi
  echo "$fetch"; echo "$fill"; echo "$load"
  tf=$(value seconds "$fetch"); tff=$(value seconds "$fill"); tl=$(value seconds "$(head -1 <<<"$load")")
  pf=$(value peak_mb "$fill"); pl=$(value peak_mb "$(head -1 <<<"$load")")
  awk -v rows=$rows -v tf=$tf -v tff=$tff -v tl=$tl -v pf=$pf -v pl=$pl 'BEGIN {
    printf "rows=%d fetch=%.2fs fill=%.2fs load=%.2fs ratio load/(fetch+fill)=%.2f peak load/plain fill=%.2f (%.0f MB / %.0f MB)\n",
      rows, tf, tff - tf, tl, tl / tff, pl / pf, pl, pf }'
  if [ $rows = 100000 ]; then
    tr=$(value seconds "$(sed -n 2p <<<"$load")")
    awk -v tr=$tr -v tl=$tl 'BEGIN { printf "refresh of 100000 rows: %.2fs = %.2f x the first load\n", tr, tr / tl }'
  fi
done
