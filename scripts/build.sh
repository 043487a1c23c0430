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
  # One start of the instrumented test program a suite, not a test (a third of a second each).
  flags=(-DCMAKE_BUILD_TYPE=Debug -DWATTWAY_SANITIZE=ON -DWATTWAY_BENCH=OFF -DWATTWAY_CTEST_PER_SUITE=ON)
fi
# The build is warning-free, so a warning stops it (CI builds through this script).
# WATTWAY_WERROR=OFF shows every warning of a build in progress without stopping at the first.
flags+=("-DWATTWAY_WERROR=${WATTWAY_WERROR:-ON}")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
# One compiler job per core, but no more than the free memory holds (about 700 MB a job), so a
# busy machine does not kill compilers for want of memory.
jobs=$(nproc)
if [ -r /proc/meminfo ]; then
  avail_mb=$(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo)
  by_memory=$(( avail_mb / 700 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
cmake --build "$dir" -j "$jobs"
