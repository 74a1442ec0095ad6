"""Prints the game data with the rows of a patch changed.

The patch maps a section to {row index: {key: value}} for list sections, or to {key: value} for
object sections; rows and keys must exist already, so a patch cannot drift from the data file."""
import json
import sys


def main(data_path, patch_path):
    with open(data_path, encoding="utf-8") as f:
        data = json.load(f)
    with open(patch_path, encoding="utf-8") as f:
        patch = json.load(f)
    for section, changes in patch.items():
        if section not in data:
            sys.exit("patch_data: no section '%s'" % section)
        target = data[section]
        if isinstance(target, list):
            for index, row_changes in changes.items():
                rows = [row for row in target if str(row.get("index")) == index]
                if not rows:
                    sys.exit("patch_data: %s has no row %s" % (section, index))
                apply(rows[0], row_changes, "%s[%s]" % (section, index))
        else:
            apply(target, changes, section)
    json.dump(data, sys.stdout, ensure_ascii=False)


def apply(row, changes, where):
    for key, value in changes.items():
        if key not in row:
            sys.exit("patch_data: %s has no key '%s'" % (where, key))
        row[key] = value


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
