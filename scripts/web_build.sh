#!/usr/bin/env bash
# Builds the web version into build-web/: build-web/page/ is the page (index.html, wattway.js,
# wattway.wasm, wattway.data with the content) and build-web/app/wattway.js the same game for node.
#
#   scripts/web_build.sh            build
#   scripts/web_build.sh --serve    build, then serve the page on http://127.0.0.1:8080/ (PORT=...)
#   WATTWAY_WEB_PAGE_LINK_OPT=-O3   the page's link level (default -O2)
#
# Needs the web packages (scripts/web_setup.sh) and the libraries of scripts/web_deps.sh, which it
# builds into their cache on first use.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web_setup.sh
cache="$(./scripts/web_deps.sh)"

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# emscripten's tools load Debian's node modules (acorn), which a node from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/web_toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DWATTWAY_WEB_LIBRARIES="$cache/libraries.cmake" \
  -DWATTWAY_WEB_PAGE_LINK_OPT="${WATTWAY_WEB_PAGE_LINK_OPT:--O2}" >/dev/null
jobs=$(nproc)
if [ -r /proc/meminfo ]; then
  by_memory=$(( $(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo) / 700 ))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
cmake --build build-web -j "$jobs"

if [ "${1:-}" = "--serve" ]; then
  port="${PORT:-8080}"
  echo "web_build: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web/page "$port"
fi
