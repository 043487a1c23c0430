#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the game in a window.
# Extra arguments go to the game (for example --lang ja).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
./scripts/build.sh
exec ./build/app/wattway "$@"
