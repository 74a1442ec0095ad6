#!/usr/bin/env bash
# Two starts of the program on one fresh data folder: the first creates and stores the encrypted
# profile; the second must read it back rather than make a new one, so the stored entry stays
# exactly as the first start left it.
#   two_starts.sh BARRICADE FIRST_SCRIPT SECOND_SCRIPT [flags for barricade...]
set -euo pipefail
program="$1"; first="$2"; second="$3"; shift 3
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The profile is the entry stored under a hashed name (32 hexadecimal digits); settings are
# stored under their own names.
profile_entry() {
    grep -A2 -E '^ *"[0-9a-f]{32}": *\{' "$data/prefs.json" | grep '"value"' || true
}

"$program" --headless --seed 1 --data-dir "$data" --playtest "$first" "$@"
stored="$(profile_entry)"
if [[ -z "$stored" ]]; then
    echo "two_starts: the first start stored no profile in prefs.json" >&2
    exit 1
fi
# Another seed, so a profile made anew could not come out the same.
"$program" --headless --seed 2 --data-dir "$data" --playtest "$second" "$@"
if [[ "$(profile_entry)" != "$stored" ]]; then
    echo "two_starts: the second start replaced the stored profile instead of reading it back" >&2
    exit 1
fi
echo "two_starts: the second start read back the profile the first one stored"
