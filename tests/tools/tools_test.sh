#!/usr/bin/env bash
# The project's tools as a newcomer meets them: every script answers --help and -h and does
# nothing else; the DSN tool refuses a password that odbc.ini cannot keep and lists a name
# beyond ASCII whole; the fixture server keeps its port from one start to the next (who may
# reach it: fixture_access_test.sh).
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
for tool in setup run test dsn dbfixture pgfixture wine-run format screenshots; do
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

# Help that is complete: the environment each tool reads, the driver labels and port defaults.
help_names=(
  "run|ORDAVIN_CACHE;ORDAVIN_BUILD"
  "test|ORDAVIN_CACHE;ORDAVIN_TEST_CACHE;ORDAVIN_BUILD;-N"
  "wine-run|ORDAVIN_CACHE;ORDAVIN_LOCALE"
  "dsn|SQL Server Native Client 11.0 (FreeTDS);SQLite3;PostgreSQL Unicode;SQL Server Native;5432;1433"
)
for entry in "${help_names[@]}"; do
  tool=${entry%%|*} missing=
  out=$("$root/tools/$tool" --help 2>&1)
  IFS=';' read -ra wants <<<"${entry#*|}"
  for want in "${wants[@]}"; do [[ $out == *"$want"* ]] || missing+=" '$want'"; done
  [ -z "$missing" ] && ok "$tool --help names ${entry#*|}" || fail "$tool --help lacks$missing"
done

for args in "add --user --system OrdavinBoth MariaDB" "add --system --user OrdavinBoth MariaDB" \
    "add-fixture --user --system OrdavinBoth" "remove --system --user OrdavinBoth"; do
  out=$("$root/tools/dsn" $args 2>&1)
  [ $? = 1 ] && [ "$out" = "dsn: --user and --system exclude each other: give one" ] && ok "dsn $args: one message" ||
    fail "dsn $args: $out"
done

# tools/format takes files from where the user stands, names beyond ASCII too, and tells a
# missing file from one out of style.
mkdir -p "$scratch/Données"
printf 'int f() { return 0; }\n' >"$scratch/Données/Café.cpp"
cp "$root/.clang-format" "$scratch/"
out=$(cd "$scratch/Données" && "$root/tools/format" Café.cpp && "$root/tools/format" --check Café.cpp 2>&1)
[ $? = 0 ] && ok "format and format --check of a file named from its folder" || fail "format Café.cpp from its folder: $out"
printf 'int  g( ) {return 1;}\n' >"$scratch/Données/Crème.cpp"
out=$(cd "$scratch/Données" && "$root/tools/format" --check Crème.cpp 2>&1)
[ $? = 1 ] && [[ $out == *"Crème.cpp is not in the house style"* ]] && ok "format --check names a file out of style" ||
  fail "format --check Crème.cpp: $out"
for mode in --check ''; do
  out=$(cd "$scratch" && "$root/tools/format" $mode Nowhere.cpp 2>&1)
  [ $? = 2 ] && [ "$out" = "format: Nowhere.cpp: no such file" ] && ok "format $mode: a missing file is missing" ||
    fail "format $mode Nowhere.cpp: $out"
done
rm -rf "$scratch/Données" "$scratch/.clang-format"

# tools/test -N lists the tests of a configured build and starts nothing: no set-up, no server,
# no cache. The list is read from a copy of the build's test files (ctest --test-dir), since
# ctest writes its record of a run, an empty one too, beside them.
build=${ORDAVIN_BUILD:-$root/build}
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$scratch/" \;) 2>/dev/null
out=$(ORDAVIN_CACHE=$scratch/listing ORDAVIN_TEST_CACHE=$scratch/listing timeout 60 "$root/tools/test" -N \
  --test-dir "$scratch" 2>&1)
if [ $? = 0 ] && [[ $out == *"Total Tests:"* ]] && [[ $out == *tools_test* ]] && [ ! -e "$scratch/listing" ] &&
  [[ $out != *pgfixture* && $out != *dbfixture* && $out != *"setting up"* ]]; then
  ok "test -N lists the tests and starts nothing"
else
  fail "test -N: $(ls "$scratch" | tr '\n' ' '): $(tail -n 3 <<<"$out" | tr '\n' ' ')"
fi

# No long silence: a step of more than 5 s says that it is still at it, and a test run says which
# tests still run.
out=$(source "$root/tools/interrupt.sh"; source "$root/tools/progress.sh"; with_progress "waiting" sleep 8)
[ $? = 0 ] && [[ $out =~ still\ waiting\ \([5-7]\ s\) ]] && ok "a step of 8 s says it is still at it" || fail "with_progress: $out"
out=$(source "$root/tools/progress.sh"
  { echo "    Start 3: slow_one"; sleep 6; echo "1/1 Test  #3: slow_one .....   Passed    6.01 sec"; } | watch_tests)
[[ $out == *"test: still running: slow_one (5 s)"* ]] && [[ $out == *"Passed"* ]] && ok "a test of 6 s is said to run" ||
  fail "watch_tests: $out"

for pw in ' lead' 'trail ' ' '; do
  out=$(PW_CASE=$pw "$root/tools/dsn" add --user OrdavinBlankPw MariaDB --server 127.0.0.1 --pwd-env PW_CASE 2>&1)
  if [ $? = 1 ] && [[ $out == *blank* ]] && [[ $("$root/tools/dsn" list 2>/dev/null) != *OrdavinBlankPw* ]]; then
    ok "password '$pw' refused"
  else
    fail "password '$pw': $out"
  fi
done

# A password is in odbc.ini only while the file is the owner's alone. Each chmod the DSN tool
# makes, and the rename that puts the file in place, must find it either without the password
# or at mode 600; the registry write is a stand-in, so the test needs no Wine prefix.
pw_cache=$scratch/pw
mkdir -p "$pw_cache/bin" "$pw_cache/odbc/user" "$pw_cache/wineprefix"
: > "$pw_cache/wineprefix/system.reg"
cp "$ORDAVIN_CACHE/odbc/odbcinst.ini" "$pw_cache/odbc/" 2>/dev/null
printf '[Other]\nDriver = MariaDB\n' > "$pw_cache/odbc/user/odbc.ini"
chmod 644 "$pw_cache/odbc/user/odbc.ini"
printf '#!/bin/sh\nexit 0\n' > "$pw_cache/bin/wine"
for tool in chmod mv; do
  cat > "$pw_cache/bin/$tool" <<EOF
#!/bin/sh
for f; do
  [ -f "\$f" ] && grep -qF "\$PW_PROBE" "\$f" && [ "\$(stat -c %a "\$f")" != 600 ] && echo "$tool \$(stat -c %a "\$f")" >> "$pw_cache/log"
done
exec /bin/$tool "\$@"
EOF
done
chmod +x "$pw_cache/bin/"*
out=$(PATH=$pw_cache/bin:$PATH ORDAVIN_CACHE=$pw_cache PW_PROBE=Probe0Secret7 \
  "$root/tools/dsn" add --user OrdavinPwMode MariaDB --server 127.0.0.1 --pwd-env PW_PROBE 2>&1)
mode=$(stat -c %a "$pw_cache/odbc/user/odbc.ini")
if [ ! -s "$pw_cache/log" ] && [ "$mode" = 600 ] && grep -q Probe0Secret7 "$pw_cache/odbc/user/odbc.ini"; then
  ok "odbc.ini holds the password only at mode 600"
else
  fail "odbc.ini with the password: $out; mode $mode; seen $(tr '\n' ' ' < "$pw_cache/log" 2>/dev/null)"
fi

# A name beyond ASCII that the test command registered in both places is listed as such: the
# registry is read whole, not through the console's code page.
if [ -n "${ORDAVIN_TEST_DSN_ACCENTED:-}" ]; then
  line=$("$root/tools/dsn" list 2>&1 | grep -F "  $ORDAVIN_TEST_DSN_ACCENTED ")
  if [[ $line == *" both" ]]; then ok "list: '$ORDAVIN_TEST_DSN_ACCENTED' in both places"
  else fail "list: '$ORDAVIN_TEST_DSN_ACCENTED': '$line'"; fi
fi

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

# Servers installed side by side (the suite's own and its tests' scratch ones) each start: they
# once shared /tmp for their temporary tables and a third of them failed.
pids=()
for n in 1 2 3 4 5; do
  mkdir -p "$scratch/side$n" && chmod 755 "$scratch/side$n"
  ORDAVIN_CACHE=$scratch/side$n "$root/tools/dbfixture" start >"$scratch/side$n.log" 2>&1 &
  pids+=($!)
done
started=0
for n in 1 2 3 4 5; do
  wait "${pids[$((n - 1))]}" && started=$((started + 1))
  ORDAVIN_CACHE=$scratch/side$n "$root/tools/dbfixture" stop >/dev/null 2>&1
done
[ $started = 5 ] && ok "five fixture servers started side by side" ||
  fail "$started of five fixture servers started side by side: $(grep -h dbfixture: "$scratch"/side*.log | head -n 2)"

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
