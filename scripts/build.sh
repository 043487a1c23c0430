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
  # Clang when the machine has it (setup.sh installs it): it builds the instrumented game in half
  # the time GCC takes, and its sanitizers check a little more. The normal build stays with GCC.
  # A build folder configured with the other compiler starts again.
  if command -v clang++ >/dev/null 2>&1; then
    compiler=clang++
    flags+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  else
    compiler=c++
  fi
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*/$compiler\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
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
