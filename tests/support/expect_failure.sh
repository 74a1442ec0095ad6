#!/usr/bin/env bash
# Runs a command that must fail, and fail for the expected reason:
#   expect_failure.sh TEXT COMMAND [ARGS...]
# Passes when COMMAND exits non-zero and its output (stdout and stderr) holds TEXT, a fixed string.
set -uo pipefail
expected="$1"; shift
output="$("$@" 2>&1)"
status=$?
printf '%s\n' "$output"
if [[ $status -eq 0 ]]; then
  echo "expect_failure: the command passed; it should have failed with: $expected" >&2
  exit 1
fi
if ! grep -qF -- "$expected" <<<"$output"; then
  echo "expect_failure: the command failed (exit $status) but did not say: $expected" >&2
  exit 1
fi
echo "expect_failure: failed as expected (exit $status): $expected"
