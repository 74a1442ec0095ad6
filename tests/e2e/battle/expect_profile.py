"""Fails unless the stored profile holds every expected field. A list may be checked element by
element with {"index": value} (e.g. {"currentMedalTypes": {"0": 0}})."""
import json
import sys

with open(sys.argv[1]) as f:
    profile = json.load(f)
with open(sys.argv[2]) as f:
    expected = json.load(f)
failures = []
for field, want in expected.items():
    if field not in profile:
        failures.append("no field %s" % field)
    elif isinstance(want, dict):
        for index, value in want.items():
            got = profile[field][int(index)]
            if got != value:
                failures.append("%s[%s] is %r, expected %r" % (field, index, got, value))
    elif profile[field] != want:
        failures.append("%s is %r, expected %r" % (field, profile[field], want))
if failures:
    sys.exit("stored profile: " + "; ".join(failures))
print("stored profile: %d fields as expected" % len(expected))
