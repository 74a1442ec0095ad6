#!/usr/bin/env bash
# The cloud save round trip on one data folder: a start saves the profile to the saved game, the
# profile entries are then wiped from the preferences store (and its backup), and a second start
# (a new player) loads the cloud copy, which the restarted game and the stored profile hold.
#   run.sh BARRICADE WRITE_PROFILE [flags for barricade...]
set -euo pipefail
program="$1"; writer="$2"; shift 2
here="$(cd "$(dirname "$0")" && pwd)"
resources="$(cd "$here/../../../../resources" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

profile_args=()
while IFS= read -r line; do [[ -n "$line" ]] && profile_args+=("$line"); done < "$here/profile.args"
"$writer" --data-dir "$data" --resources "$resources" "${profile_args[@]}"

"$program" --headless --seed 1 --data-dir "$data" --playtest "$here/save.json" "$@"
if [[ ! -s "$data/services/saved_games/savedata.bin" ]]; then
    echo "cloud_round_trip: the save wrote no saved game" >&2
    exit 1
fi

# The profile is the entry stored under a hashed name (32 hexadecimal digits).
python3 - "$data" <<'PY'
import json, os, re, sys
for name in ("prefs.json", "prefs.json.bak"):
    path = os.path.join(sys.argv[1], name)
    if not os.path.exists(path):
        continue
    with open(path) as f:
        store = json.load(f)
    entries = store.get("entries", store)
    wiped = [key for key in entries if re.fullmatch(r"[0-9a-f]{32}", key)]
    if name == "prefs.json" and not wiped:
        sys.exit("cloud_round_trip: no profile entry to wipe in prefs.json")
    for key in wiped:
        del entries[key]
    with open(path, "w") as f:
        json.dump(store, f)
PY

"$program" --headless --seed 2 --data-dir "$data" --playtest "$here/load.json" "$@"

"$writer" --data-dir "$data" --resources "$resources" --print > "$data/profile.json"
python3 "$here/../../battle/expect_profile.py" "$data/profile.json" "$here/expect_profile.json"
