#!/usr/bin/env bash
# The drawn frame rate of the game in a real window (under Xvfb when there is no display), with
# Mesa's software rasteriser on two threads, as a phone-sized machine would draw it: the busiest
# stage at 1080x1920 (goal 60 fps) and at 540x960 (goal: no frame over 20 ms). Each figure is
# printed with its multiple of the goal (above 1 meets it). With RUNS above 1 the two sizes are
# run in turn that many times and the figures are the medians of the runs (a shared machine's
# frame times swing from run to run).
#   bench/draw_rate.sh [BUILD_DIR] [LEVEL] [FRAMES] [RUNS]
set -euo pipefail
build=${1:-build}
level=${2:-12}
frames=${3:-300}
runs=${4:-1}
game="$build/app/wattway"
run() {
  local size=$1
  local cmd=("$game" --level "$level" --unpaced --fps --window "$size" --frames "$frames")
  if [ -z "${DISPLAY:-}" ]; then cmd=(xvfb-run -a -s "-screen 0 1200x2000x24" "${cmd[@]}"); fi
  LP_NUM_THREADS=${LP_NUM_THREADS:-2} "${cmd[@]}" 2>/dev/null | grep '^frames' | tail -1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
fpsList=() worstList=()
for ((i = 0; i < runs; ++i)); do
  big=$(run 1080x1920)
  small=$(run 540x960)
  echo "1080x1920: $big"
  echo "540x960:   $small"
  fpsList+=("$(sed -E 's/.*: ([0-9.]+) fps.*/\1/' <<<"$big")")
  worstList+=("$(sed -E 's/.*worst ([0-9.]+) ms.*/\1/' <<<"$small")")
done
fps=$(printf '%s\n' "${fpsList[@]}" | median)
worst=$(printf '%s\n' "${worstList[@]}" | median)
if [ "$runs" -gt 1 ]; then echo "medians of $runs runs:"; fi
awk -v f="$fps" -v w="$worst" 'BEGIN { printf "draw_1080x1920_fps %.1f = %.2f x goal (60 fps)\ndraw_540x960_worst_ms %.1f = %.2f x goal (20 ms)\n", f, f / 60, w, 20 / w }'
