#!/usr/bin/env bash
# Runs one playtest script against the real program, headless, in a fresh data folder.
#   run_playtest.sh BARRICADE SCRIPT [flags for barricade...]
set -euo pipefail
program="$1"; script="$2"; shift 2
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$program" --headless --seed 1 --data-dir "$data" --playtest "$script" "$@"
