#!/bin/sh
# Runs the Windows program on a console and checks that a sheet's name beyond
# ASCII comes out in its messages as typed. A pseudo-terminal is a console to
# Wine, which shows it as UTF-8.
# Usage: wine_console_test.sh PROGRAM WINE SHEET
set -eu
program=$1
wine=$2
sheet=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
name="трасса"
cp "$sheet" "$dir/$name.txt"
cd "$dir"
# The console's own cursor controls and carriage returns are left out.
output=$(LANG=C.UTF-8 script -qec "\"$wine\" \"$program\" $name.txt" /dev/null </dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r')
case $output in
  *"Created $name.CST setup file."*) ;;
  *)
    printf 'no "Created %s.CST setup file." in:\n%s\n' "$name" "$output" >&2
    exit 1
    ;;
esac
test -f "$name.CST"
