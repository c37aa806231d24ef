# Sourced by every tool: where the project keeps its Wine prefix and ODBC configuration.
ORDAVIN_ROOT=${ORDAVIN_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
ORDAVIN_CACHE=${ORDAVIN_CACHE:-$ORDAVIN_ROOT/.cache}
export ORDAVIN_ROOT ORDAVIN_CACHE
export WINEPREFIX=$ORDAVIN_CACHE/wineprefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export ODBCSYSINI=$ORDAVIN_CACHE/odbc
# The user odbc.ini must be a file of its own: $ODBCSYSINI/odbc.ini holds the system DSNs.
export ODBCINI=$ORDAVIN_CACHE/odbc/user/odbc.ini
