#!/usr/bin/env bash
# Redraws the README's pictures with the headless runner: the first stage at rest, the title of a
# later level, and the interface gallery. Run after a build: ./scripts/readme_pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/app/wattway
out=docs/pictures
mkdir -p "$out"
"$game" --headless --frames 120 --lang en --screenshot "$out/level1.png"
"$game" --headless --frames 120 --lang ja --level 9 --screenshot "$out/level9_ja.png"
"$game" --headless --ui-gallery --frames 30 --lang en --screenshot "$out/gallery.png"
echo "readme_pictures: wrote $out"
