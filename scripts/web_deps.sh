#!/usr/bin/env bash
# Builds the C libraries of the web version (SDL2, Bullet, mbedTLS, SQLite) as static WebAssembly
# libraries from Debian's own sources, into a cache folder outside the clone, one folder per
# library and Debian version (the versions the native build links, so both run the same code).
# A folder that is complete is reused; only what the game uses is built. Prints the cache folder.
#
#   scripts/web_deps.sh            (cache: $WATTWAY_WEB_CACHE, else ~/.cache/wattway-web)
set -euo pipefail
cd "$(dirname "$0")/.."

cache="${WATTWAY_WEB_CACHE:-$HOME/.cache/wattway-web}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# The version of a library is the one of its installed -dev package (setup.sh installs them).
dev_version() { dpkg-query -W -f='${Version}' "$1"; }

# apt-get source needs a deb-src entry; add one beside Debian's own when there is none.
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local src=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$src" ]; then
    echo "web_deps: no deb-src entry and no $src to derive one from" >&2
    exit 1
  fi
  echo "web_deps: adding a deb-src entry (/etc/apt/sources.list.d/wattway-deb-src.sources)" >&2
  sed 's/^Types: deb$/Types: deb-src/' "$src" | "${as_root[@]}" tee /etc/apt/sources.list.d/wattway-deb-src.sources >/dev/null
  "${as_root[@]}" apt-get update -q >&2
}

# fetch SOURCE_PACKAGE VERSION: unpacks the Debian source (with Debian's patches) into a scratch
# folder, deleted once the library is built; sets `tree` to the source tree.
scratch=""
tree=""
fetch() {
  scratch="$(mktemp -d /tmp/wattway-web-src.XXXXXX)"
  (cd "$scratch" && apt-get source -q "$1=$2" 2>&1 | grep -v 'unsandboxed' >&2) || true
  tree="$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  if [ -z "$tree" ]; then
    echo "web_deps: apt-get source $1=$2 gave no source tree" >&2
    exit 1
  fi
}
cleanup() { [ -n "$scratch" ] && rm -rf "$scratch"; scratch=""; }
trap cleanup EXIT

# Headers that need no building (glm, nlohmann-json, stb) are linked from the host's packages, so
# the wasm compiler sees them without the host's C library headers.
mkdir -p "$cache/include"
for h in glm nlohmann stb; do ln -sfn "/usr/include/$h" "$cache/include/$h"; done

# SDL's sources the web build compiles: the common ones (as SDL's CMake globs them), then the
# browser's back ends and the stand-ins of what is switched off (web/sdl2/SDL_config.h).
sdl2_sources=(
  '*.c' atomic audio cpuinfo dynapi events file joystick haptic hidapi libm locale misc power render
  'render/*' sensor stdlib thread timer video video/yuv2rgb
  audio/dummy audio/disk video/dummy video/offscreen
  misc/emscripten audio/emscripten filesystem/emscripten locale/emscripten timer/unix video/emscripten
  joystick/dummy haptic/dummy sensor/dummy loadso/dummy thread/generic)

build_sdl2() {
  local out="$1"
  # SDL's configure step runs a few hundred compiler checks, each a slow emcc start: minutes for
  # answers that are the same on every machine. The configuration it writes is kept instead
  # (web/sdl2/SDL_config.h), and the sources are compiled directly.
  cp web/sdl2/SDL_config.h "$tree/include/SDL_config.h"
  local files=() dir
  for dir in "${sdl2_sources[@]}"; do
    if [ "$dir" = '*.c' ]; then files+=("$tree"/src/*.c); else files+=("$tree"/src/$dir/*.c); fi
  done
  mkdir -p "$tree/obj" "$out/lib" "$out/include/SDL2"
  local version
  version="$(echo "$2" | sed 's/^\([0-9.]*\).*/\1/')"
  printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} sh -c \
    'o="$1/obj/$(echo "${2#$1/src/}" | tr / _).o"; emcc -O2 -DNDEBUG -fno-strict-aliasing -Wno-warn-absolute-paths \
       -DSDL_BUILD_MAJOR_VERSION="$3" -DSDL_BUILD_MINOR_VERSION="$4" -DSDL_BUILD_MICRO_VERSION="$5" \
       -I"$1/include" -idirafter "$1/src/video/khronos" -c "$2" -o "$o"' \
    sh "$tree" {} ${version//./ } >&2
  emar rcs "$out/lib/libSDL2.a" "$tree"/obj/*.o
  cp "$tree"/include/*.h "$out/include/SDL2/"
}

build_bullet() {
  local out="$1"
  # Only the three modules the engine links: rigid bodies, collision, maths; in batches of files
  # (a third of the compiler time: each of Bullet's files reads the same large headers).
  emcmake cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF >&2
  cmake --build "$tree/build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >&2
  mkdir -p "$out/lib" "$out/include/bullet"
  find "$tree/build" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' -o -name 'libBulletDynamics.a' \) -exec cp {} "$out/lib/" \;
  (cd "$tree/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} "$out/include/bullet/" \; \
    && cp btBulletDynamicsCommon.h btBulletCollisionCommon.h "$out/include/bullet/")
}

build_mbedtls() {
  local out="$1"
  # The crypto library alone (AES, PBKDF2, Base64 and the rest of it; no TLS, no programs).
  emcmake cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON >&2
  cmake --build "$tree/build" -j "$jobs" --target mbedcrypto >&2
  mkdir -p "$out/lib" "$out/include"
  cp "$tree/build/library/libmbedcrypto.a" "$out/lib/"
  cp -r "$tree/include/mbedtls" "$tree/include/psa" "$out/include/"
}

build_sqlite() {
  local out="$1"
  # Debian's source is the full tree: the host's tools make the one-file amalgamation first.
  mkdir -p "$tree/bld"
  (cd "$tree/bld" && ../configure -q >&2 && make -j "$jobs" sqlite3.c >&2)
  mkdir -p "$out/lib" "$out/include"
  # One thread, no extensions loaded at run time: the browser has neither. Optimised for size: the
  # analytics store is not hot, and -Os takes half the compiler time of -O2 for two thirds the code.
  emcc -Os -c "$tree/bld/sqlite3.c" -o "$tree/bld/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$out/lib/libsqlite3.a" "$tree/bld/sqlite3.o"
  cp "$tree/bld/sqlite3.h" "$out/include/"
}

# build LIB SOURCE_PACKAGE OUT VERSION: build_LIB OUT VERSION in the unpacked source, unless the folder
# is there complete (its .done mark) already.
build() {
  local out="$3"
  [ -f "$out/.done" ] && return
  echo "web_deps: building $1 ($out)" >&2
  rm -rf "$out"
  fetch "$2" "$4"
  "build_$1" "$out" "$4"
  cleanup
  touch "$out/.done"
}

# A library's folder: its name, its Debian version and a digest of how it is built here, so a
# change of the recipe (or of SDL's configuration) builds it again.
folder() {
  local recipe
  recipe="$( {
    declare -f build "build_$1"
    if [ "$1" = sdl2 ]; then declare -p sdl2_sources; cat web/sdl2/SDL_config.h; fi
  } | sha256sum)"
  echo "$cache/$1-$(dev_version "$2")-${recipe:0:8}"
}
sdl2_dir="$(folder sdl2 libsdl2-dev)"
bullet_dir="$(folder bullet libbullet-dev)"
mbedtls_dir="$(folder mbedtls libmbedtls-dev)"
sqlite_dir="$(folder sqlite libsqlite3-dev)"

need_source=0
for dir in "$sdl2_dir" "$bullet_dir" "$mbedtls_dir" "$sqlite_dir"; do
  [ -f "$dir/.done" ] || need_source=1
done
[ "$need_source" -eq 1 ] && ensure_deb_src

# SQLite's build is one step after another (its configure, its one-file source, one compile), so
# it runs beside the others, which keep every processor busy.
(trap cleanup EXIT; build sqlite sqlite3 "$sqlite_dir" "$(dev_version libsqlite3-dev)") &
sqlite_job=$!
build sdl2 libsdl2 "$sdl2_dir" "$(dev_version libsdl2-dev)"
build bullet bullet "$bullet_dir" "$(dev_version libbullet-dev)"
build mbedtls mbedtls "$mbedtls_dir" "$(dev_version libmbedtls-dev)"
if ! wait "$sqlite_job"; then
  echo "web_deps: building SQLite failed" >&2
  exit 1
fi

# Folders of other versions or recipes are not used again.
for dir in "$cache"/sdl2-* "$cache"/bullet-* "$cache"/mbedtls-* "$cache"/sqlite-* "$cache"/sqlite3-*; do
  case "$dir" in "$sdl2_dir" | "$bullet_dir" | "$mbedtls_dir" | "$sqlite_dir") continue ;; esac
  if [ -d "$dir" ]; then rm -rf "$dir"; fi
done

# The folders in use, for the web build's CMake.
{
  echo "set(WATTWAY_WEB_SDL2 \"$sdl2_dir\")"
  echo "set(WATTWAY_WEB_BULLET \"$bullet_dir\")"
  echo "set(WATTWAY_WEB_MBEDTLS \"$mbedtls_dir\")"
  echo "set(WATTWAY_WEB_SQLITE \"$sqlite_dir\")"
  echo "set(WATTWAY_WEB_HEADERS \"$cache/include\")"
} > "$cache/libraries.cmake"
echo "$cache"
