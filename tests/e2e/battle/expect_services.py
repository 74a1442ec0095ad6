#!/usr/bin/env python3
"""Checks the game services' stored state (services/game_services.json) after a playtest:
   expect_services.py STATE EXPECTED
EXPECTED: {"achievements": [ids that must be unlocked], "bestScores": {leaderboard: score}}."""
import json
import sys

with open(sys.argv[1]) as f:
    state = json.load(f)
with open(sys.argv[2]) as f:
    expected = json.load(f)

problems = []
unlocked = set(state.get("achievements", []))
for achievement in expected.get("achievements", []):
    if achievement not in unlocked:
        problems.append(f"achievement {achievement} is not unlocked (unlocked: {sorted(unlocked)})")
scores = state.get("bestScores", {})
for board, score in expected.get("bestScores", {}).items():
    if scores.get(board) != score:
        problems.append(f"leaderboard {board} holds {scores.get(board)}, expected {score}")
for problem in problems:
    print("game services: " + problem, file=sys.stderr)
if problems:
    sys.exit(1)
print(f"game services: {len(expected.get('achievements', []))} achievements and "
      f"{len(expected.get('bestScores', {}))} scores as expected")
