#!/usr/bin/env bash
# Plays the whole stage pattern from level 1 in one save folder, as a player would: the solver's
# scripts for every level one after another (screens, adverts and the stage-clear buttons
# included). Fails unless the run ends on the title of the level after the last; then it names the
# first script step that went wrong and what was on screen at the end.
#   scripts/play_pattern.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d /tmp/wattway-pattern-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The solver's summary (a line a stage, and its failures) goes on to standard error either way.
status=0
"$build/app/wattway" --solve >"$work/pattern.json" 2>"$work/solve.txt" || status=$?
cat "$work/solve.txt" >&2
[ "$status" = 0 ] || exit "$status"
stages=$(grep -c "^level " "$work/solve.txt")
"$build/app/wattway" --headless --level 1 --data-dir "$work/save" --script "$work/pattern.json" --state "$work/state.json" >"$work/run.txt" 2>&1 || true
python3 - "$work/state.json" "$stages" "$work/run.txt" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
stages = int(sys.argv[2])
level = state["levels"]["CurrentLevel"]
print(f"played {stages} stages from level 1: the run ends at level {level}, {state['game']['state']}, {state['storedValues']['CoinNum']['int']} coins")
if level != stages + 1 or state["game"]["state"] != "Ready":
    warnings = [line.rstrip() for line in open(sys.argv[3]) if "[warning] script step" in line]
    if warnings:
        print("first script warning: " + warnings[0])
    print("on screen: " + ", ".join(b["path"] for b in state["panels"]["buttons"]))
    sys.exit(f"play_pattern: expected to end on the title of level {stages + 1}")
PY
