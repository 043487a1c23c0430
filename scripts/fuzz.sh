#!/usr/bin/env bash
# The fuzz pass over the loaders of outside data in the sanitizer build, split over the machine's
# cores (each part runs every N-th input, so together they run the inputs of one pass).
# Arguments go to every part (`--inputs N`, `--seed S`).
set -euo pipefail
cd "$(dirname "$0")/.."

parts=$(nproc)
pids=()
for ((i = 0; i < parts; i++)); do
  ./build-asan/fuzz/fuzz_loaders --part "$i/$parts" "$@" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
