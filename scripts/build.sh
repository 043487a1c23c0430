#!/usr/bin/env bash
# Configures and builds. `--sanitize` builds the ASan+UBSan configuration into build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."

# The compiler cache keys on paths relative to this checkout, so every clone and worktree of the
# same sources shares its objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DWATTWAY_SANITIZE=ON -DWATTWAY_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
