#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, when they are missing.
# Safe to run again: it only calls apt-get when something is absent. Uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  python3  # scripts/check_layers.py
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libglm-dev libstb-dev nlohmann-json3-dev
  libbullet-dev
  libmbedtls-dev libsqlite3-dev libcurl4-openssl-dev
  xvfb xauth  # bench/draw_rate.sh: a window with no display
  clang libclang-rt-dev  # the sanitizer build (scripts/build.sh --sanitize)
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo; install them and run again" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
