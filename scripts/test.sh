#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test. `--sanitize` runs them in the
# ASan+UBSan build instead.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
./scripts/build.sh "$@"
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-asan
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
