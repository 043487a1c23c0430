#!/usr/bin/python3
"""Whether two state reports of the headless runner are the same run: equal in every section but
the save folder's name (each run makes its own)."""
import json
import sys


def main():
    a, b = (json.load(open(path)) for path in sys.argv[1:3])
    for report in (a, b):
        report.pop("dataDir", None)
    if a == b:
        return 0
    for key in sorted(set(a) | set(b)):
        if a.get(key) != b.get(key):
            print(f"  the '{key}' sections differ:\n    {json.dumps(a.get(key))[:300]}\n    {json.dumps(b.get(key))[:300]}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
