#!/usr/bin/env bash
# Drives vardle's bash completion as bash does: the words of the command line
# in COMP_WORDS, the one being completed in COMP_CWORD, the function that
# `complete` names called, and COMPREPLY read back. Run as
#   bash bash_completion_test.sh package/vardle.bash-completion
set -u
# shellcheck source=/dev/null
source "$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir sheets
touch lap.txt monaco.h01 'my lap.txt' sheets/belgium.txt

registered="$(complete -p vardle)"
function="${registered#*-F }"
function="${function%% *}"
failures=0

# Each case: what the replies should be, sorted and joined by "|", then the
# command line, the last word being the one completed.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=(stale)
  "$function" vardle "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got="$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')"
  if [[ $got != "$expected" ]]; then
    echo "vardle ${*:2}: replies '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

expect '--check|--decode|--help|--template|--version|-h' vardle -
expect '--check|--decode|--help|--template|--version' vardle --
expect '--check' vardle --c
expect '--template' vardle --t
expect '--version' vardle --v
expect '-h' vardle -h
expect 'lap.txt|monaco.h01|my lap.txt|sheets' vardle ''
expect 'lap.txt' vardle l
expect 'monaco.h01|my lap.txt' vardle m
expect 'sheets/belgium.txt' vardle sheets/
expect 'lap.txt|monaco.h01|my lap.txt|sheets' vardle --check ''
expect 'sheets' vardle --decode s
# Nothing follows an option that stands alone, or the sheet.
expect '' vardle --help ''
expect '' vardle --version l
expect '' vardle --template ''
expect '' vardle lap.txt ''
expect '' vardle --check lap.txt ''

[[ $registered == *" vardle" ]] || {
  echo "not registered for vardle: $registered"
  failures=$((failures + 1))
}
exit $((failures > 0))
