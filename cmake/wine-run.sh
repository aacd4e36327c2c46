#!/bin/sh
# Runs a program of the Windows build under Wine, the way the tests need
# it: no debug output, no dialog, in a Wine prefix of its own that is made
# on first use.
#
#   wine-run.sh PREFIX [PROGRAM [ARGS...]]
#
# Without PROGRAM it only makes the prefix.  WINE names the loader
# (default: Debian's /usr/lib/wine/wine64), WINESERVER its server.
#
# In that prefix the command interpreter that programs reach through
# system() is whatever COMSPEC names in the caller's environment, as when a
# Windows parent sets COMSPEC for its child (Wine would otherwise replace
# it with its own cmd.exe).  Without COMSPEC there is none at all, so no
# test can ever start a real viewer.
set -eu
prefix=$1
shift
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=${WINESERVER:-/usr/lib/wine/wineserver}
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No offer to install Mono or Gecko while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -f "$prefix/.made" ]; then
  mkdir -p "$prefix"
  (
    # Tests started in parallel wait for the one that makes the prefix.
    flock 9
    if [ ! -f "$prefix/.made" ]; then
      # 9>&-: what Wine leaves running must not hold the lock.
      if ! { "$wine" wineboot --init &&
             "$wine" reg add \
               'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' \
               /v ComSpec /t REG_EXPAND_SZ /d '%COMSPEC%' /f
           } >"$prefix/.made.log" 2>&1 9>&-; then
        echo "wine-run.sh: cannot make the Wine prefix $prefix:" >&2
        cat "$prefix/.made.log" >&2
        exit 1
      fi
      touch "$prefix/.made"
    fi
  ) 9>"$prefix/.lock"
fi

[ $# -gt 0 ] || exit 0
# Wine runs a program of the build machine too, and then loses its exit
# status: a test would pass whatever happened.
if [ -f "$1" ] && [ "$(head -c 2 "$1")" != MZ ]; then
  echo "wine-run.sh: $1 is not a Windows program" >&2
  exit 126
fi

# Wine's server has its system processes (services.exe and others) started
# by the first program that connects, and they inherit that program's
# standard output and error.  They live as long as the server, so whoever
# reads that program's output to its end (CTest, the dialogue runner)
# waits for the server to end, which tests running in parallel can put off
# for minutes.  So the server and its system processes are started here,
# away from any test's output, and kept for a minute after the last program.
(
  flock 9
  if "$wineserver" -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix/.lock"

exec "$wine" "$@"
