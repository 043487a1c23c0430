#!/usr/bin/env bash
# The Debian packages of the web version, on top of scripts/setup.sh's: emscripten (the compiler),
# chromium (the browser tests), python3-websocket (the tests talk to the browser), tcl (SQLite's
# source makes its one-file build with it), dpkg-dev (apt-get source). Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh >/dev/null

packages=(emscripten chromium python3-websocket tcl dpkg-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "web_setup: installing ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "web_setup: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q >&2
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
