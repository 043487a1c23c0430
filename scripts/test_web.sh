#!/usr/bin/env bash
# The web version's tests (not part of scripts/test.sh: they need emscripten and chromium):
#  1. builds it (scripts/web_build.sh; the libraries come from their cache, built on first use);
#  2. under node, the runner plays the solver's script of a few levels and must end in the same
#     state as the native build, section for section;
#  3. in headless Chromium the page draws with WebGL 2 like the native picture, a mouse drag
#     clears level 1 and a reload keeps the level (tests/app/web/browser_test.py).
#   scripts/test_web.sh [--fps]      --fps: also measure the frame rate of level 12 in the browser
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web_build.sh
[ -x build/app/wattway ] || ./scripts/build.sh
native=build/app/wattway
node_game=build-web/app/wattway.js

scratch="$(mktemp -d /tmp/wattway-web-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
for level in 1 5 12; do
  "$native" --solve --level "$level" > "$scratch/solve.json" 2>/dev/null
  "$native" --headless --level "$level" --script "$scratch/solve.json" --state "$scratch/native.json" >/dev/null 2>&1
  node "$node_game" --headless --level "$level" --script "$scratch/solve.json" --state "$scratch/node.json" >/dev/null 2>&1
  if /usr/bin/python3 tests/app/web/same_state.py "$scratch/native.json" "$scratch/node.json"; then
    echo "ok: level $level under node ends in the native build's state"
    passed=$((passed + 1))
  else
    echo "FAILED: level $level under node differs from the native build"
    failed=$((failed + 1))
  fi
done

browser_args=(build-web "$native")
[ "${1:-}" = "--fps" ] && browser_args+=(--fps-level 12)
if /usr/bin/python3 tests/app/web/browser_test.py "${browser_args[@]}" | tee "$scratch/browser.log"; then :; fi
b_passed=$(sed -n 's/^browser: \([0-9]*\) passed, \([0-9]*\) failed$/\1/p' "$scratch/browser.log")
b_failed=$(sed -n 's/^browser: \([0-9]*\) passed, \([0-9]*\) failed$/\2/p' "$scratch/browser.log")
passed=$((passed + ${b_passed:-0}))
failed=$((failed + ${b_failed:-1}))
echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
