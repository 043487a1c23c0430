#!/usr/bin/env bash
# Plays the whole stage pattern from level 1 in one save folder, as a player would: the solver's
# scripts for every level one after another (screens, adverts and the stage-clear buttons
# included). Fails unless the run ends on the title of the level after the last. A stage whose
# machines move from the moment it is built (the mini car of hazard_07) may meet a drag at another
# phase here than in the solver's fresh run, where it was built at start-up.
#   scripts/play_pattern.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d /tmp/wattway-pattern-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/app/wattway" --solve >"$work/pattern.json" 2>"$work/solve.txt" || { cat "$work/solve.txt" >&2; exit 1; }
stages=$(grep -c "^level " "$work/solve.txt")
"$build/app/wattway" --headless --level 1 --data-dir "$work/save" --script "$work/pattern.json" --state "$work/state.json" >/dev/null 2>&1 || true
python3 - "$work/state.json" "$stages" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
stages = int(sys.argv[2])
level = state["levels"]["CurrentLevel"]
print(f"played {stages} stages from level 1: the run ends at level {level}, {state['game']['state']}, {state['storedValues']['CoinNum']['int']} coins")
if level != stages + 1 or state["game"]["state"] != "Ready":
    sys.exit(f"play_pattern: expected to end on the title of level {stages + 1}")
PY
