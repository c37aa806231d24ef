#!/usr/bin/env bash
# Runs a dialog test program with odbc.ini files of its own: copies of the shared ones, the user's
# with sources of the tests' own, so that nothing shared is rewritten while other tests run:
#   OrdavinDlgClosed    the MariaDB driver at a loopback port where nothing listens;
#   OrdavinDlgFailExec  the failing pass-through driver in front of the fixture server, with the
#                       plan it takes from ORDAVIN_FAILPLAN (only with a fixture and that driver);
#   OrdavinDlgStalled   the MariaDB driver in front of the test's stalling relay, at the port
#                       ORDAVIN_DLG_STALL_PORT (only with a fixture).
# Usage: run_dialog_test.sh PROGRAM.exe [ARGS...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
exe=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"; stop_xvfb' EXIT
[ -f "$ODBCINI" ] && cp "$ODBCINI" "$dir/odbc.ini"
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
printf '\n[OrdavinDlgClosed]\nDriver = SQL Server Native Client 11.0\nServer = 127.0.0.1\nPort = %s\nUser = ordavin\nDatabase = tamsel\n' \
  "$closed_port" >> "$dir/odbc.ini"
# OrdavinDlgStalled: the fixture through the test's stalling relay, which listens on this port.
if [ -n "${FIXTURE_PORT:-}" ]; then
  ORDAVIN_DLG_STALL_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
  export ORDAVIN_DLG_STALL_PORT
  printf '\n[OrdavinDlgStalled]\nDriver = SQL Server Native Client 11.0\nServer = 127.0.0.1\nPort = %s\nDatabase = tamsel\nUser = %s\nCharset = latin1\nPassword = %s\n' \
    "$ORDAVIN_DLG_STALL_PORT" "${FIXTURE_USER:-ordavin}" "${FIXTURE_PASSWORD:-}" >> "$dir/odbc.ini"
fi
if [ -n "${FIXTURE_PORT:-}" ] && [ -f "${ORDAVIN_FAILDRIVER:-}" ]; then
  printf '\n[OrdavinDlgFailExec]\nDriver = %s\nServer = 127.0.0.1\nPort = %s\nDatabase = tamsel\nUser = %s\nCharset = latin1\n' \
    "$ORDAVIN_FAILDRIVER" "$FIXTURE_PORT" "${FIXTURE_USER:-ordavin}" >> "$dir/odbc.ini"
  [ -n "${FIXTURE_PASSWORD:-}" ] && printf 'Password = %s\n' "$FIXTURE_PASSWORD" >> "$dir/odbc.ini"
fi
export ODBCINI=$dir/odbc.ini
# The system sources too, beside the drivers they name: the tests register sources there.
mkdir "$dir/sys"
cp "$ODBCSYSINI/odbcinst.ini" "$dir/sys/"
[ -f "$ODBCSYSINI/odbc.ini" ] && cp "$ODBCSYSINI/odbc.ini" "$dir/sys/"
export ODBCSYSINI=$dir/sys
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb || { echo "run_dialog_test: could not start Xvfb" >&2; exit 3; }
fi
wine "$exe" "$@"
