#!/usr/bin/env bash
# Plays one battle playtest against the real program, headless, with a fixed seed:
#   run_battle.sh BARRICADE WRITE_PROFILE CASE_DIR [flags for barricade...]
# CASE_DIR holds script.json, and optionally data_patch.json (rows of the game data to change, so
# the test stage and short waves are played), profile.args (name=value fields of the starting
# profile, one a line), expect_profile.json (fields the stored profile must hold afterwards) and
# expect_services.json (achievements and best scores the game services must hold afterwards).
# The game's resources are laid out in a scratch folder with tests/e2e/resources over them.
set -euo pipefail
program="$1"; writer="$2"; case_dir="$3"; shift 3
here="$(cd "$(dirname "$0")" && pwd)"
source_resources="$(cd "$here/../../../resources" && pwd)"
overlay="$(cd "$here/../resources" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"; resources="$work/resources"
mkdir -p "$data"
cp -rs "$source_resources/." "$resources/"
(cd "$overlay" && find . -type f) | while read -r file; do
  mkdir -p "$resources/$(dirname "$file")"
  rm -f "$resources/$file"
  cp "$overlay/$file" "$resources/$file"
done
if [[ -f "$case_dir/data_patch.json" ]]; then
  rm -f "$resources/Data/data.json"
  python3 "$here/patch_data.py" "$source_resources/Data/data.json" "$case_dir/data_patch.json" > "$resources/Data/data.json"
fi

profile_args=()
if [[ -f "$case_dir/profile.args" ]]; then
  while IFS= read -r line; do [[ -n "$line" ]] && profile_args+=("$line"); done < "$case_dir/profile.args"
fi
"$writer" --data-dir "$data" --resources "$resources" "${profile_args[@]}"

"$program" --headless --seed 1 --data-dir "$data" --resources "$resources" --playtest "$case_dir/script.json" "$@"

if [[ -f "$case_dir/expect_profile.json" ]]; then
  "$writer" --data-dir "$data" --resources "$resources" --print > "$work/profile.json"
  python3 "$here/expect_profile.py" "$work/profile.json" "$case_dir/expect_profile.json"
fi

if [[ -f "$case_dir/expect_services.json" ]]; then
  python3 "$here/expect_services.py" "$data/services/game_services.json" "$case_dir/expect_services.json"
fi
