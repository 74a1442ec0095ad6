#!/usr/bin/env bash
# The daily reward across four starts on one data folder: day 1 is claimed, a second start on the
# same day finds nothing to claim, the tamper-resistant clock is then moved a day on (its floor in
# clock.json, which only ever moves forward) and day 2 is claimed, and a last start, whose device
# clock is now a day behind that floor as if set back, finds nothing to claim either.
#   run.sh BARRICADE [flags for barricade...]
set -euo pipefail
program="$1"; shift
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

play() {
    local script="$1"; shift
    "$program" --headless --seed 1 --data-dir "$data" --playtest "$here/$script" "$@"
}

play first_day.json "$@"
play same_day.json "$@"
python3 - "$data/clock.json" <<'PY'
import json, sys, time
path = sys.argv[1]
state = json.load(open(path))
day = 24 * 60 * 60 * 1000
state["highestSeenUtcMilliseconds"] = max(state["highestSeenUtcMilliseconds"], int(time.time() * 1000)) + day + 60 * 1000
json.dump(state, open(path, "w"))
PY
play next_day.json "$@"
play after_next_day.json "$@"
echo "daily_reward: one claim per day of the tamper-resistant clock"
