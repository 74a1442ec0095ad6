#!/bin/sh
# expect_exit.sh STATUS LINE PROGRAM ARGS...: runs the program on a data folder of its own and
# checks its exit status and that LINE is one of the lines it wrote to standard error.
status=$1 line=$2
shift 2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
BARRICADE_HOME="$dir" SDL_AUDIODRIVER=dummy "$@" 2>"$dir/stderr" >/dev/null </dev/null
got=$?
if [ "$got" -ne "$status" ] || ! grep -qxF -- "$line" "$dir/stderr"; then
  echo "expected status $status and the line: $line"
  echo "got status $got and standard error:"
  cat "$dir/stderr"
  exit 1
fi
