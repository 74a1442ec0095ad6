#!/bin/sh
# broken_resource.sh RESOURCES FILE CONTENT STATUS LINE PROGRAM ARGS...: runs the program (through
# expect_exit.sh) on a copy of RESOURCES in which FILE holds CONTENT instead.
resources=$1 file=$2 content=$3
shift 3
copy=$(mktemp -d) || exit 1
trap 'rm -rf "$copy"' EXIT
cp -rs "$resources/." "$copy/" || exit 1
rm -f "$copy/$file"
printf '%s' "$content" >"$copy/$file"
status=$1 line=$2 program=$3
shift 3
"$(dirname "$0")/expect_exit.sh" "$status" "$line" "$program" --resources "$copy" "$@"
