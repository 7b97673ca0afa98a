#!/bin/sh
# Starts Wine for the black-box tests of the Windows program, in the prefix
# that WINEPREFIX names: a persistent server, so that each run of the
# program does not start one, and the prefix made once, before the first.
# Usage: start_wine.sh PROGRAM WINE WINESERVER
set -eu
program=$1
wine=$2
wineserver=$3
if [ ! -f "$program" ]; then
  echo "$program is missing: build it with cmake --workflow --preset windows" >&2
  exit 1
fi
mkdir -p "$WINEPREFIX"
log="$WINEPREFIX.log"
# The server and the services that wineboot starts outlive this script, so
# none of them may keep ctest's output open.
"$wineserver" -p >"$log" 2>&1 </dev/null
# wineboot reports a failure when Wine has no 32-bit part, which the
# program does not need; what counts is that the program then runs.
"$wine" wineboot -i >>"$log" 2>&1 </dev/null || true
if ! "$wine" "$program" --version >>"$log" 2>&1 </dev/null; then
  cat "$log" >&2
  exit 1
fi
