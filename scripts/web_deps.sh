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

build_sdl2() {
  local out="$cache/sdl2-$1"
  [ -f "$out/.done" ] && return
  echo "web_deps: building SDL2 $1" >&2
  rm -rf "$out"
  fetch libsdl2 "$1"
  # Video (WebGL through the canvas), events, audio, timers, locale; no joystick, haptic, sensor.
  emcmake cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >&2
  cmake --build "$tree/build" -j "$jobs" >&2
  cmake --install "$tree/build" >&2
  cleanup
  touch "$out/.done"
}

build_bullet() {
  local out="$cache/bullet-$1"
  [ -f "$out/.done" ] && return
  echo "web_deps: building Bullet $1" >&2
  rm -rf "$out"
  fetch bullet "$1"
  # Only the three modules the engine links: rigid bodies, collision, maths.
  emcmake cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF >&2
  cmake --build "$tree/build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >&2
  mkdir -p "$out/lib" "$out/include/bullet"
  find "$tree/build" -name 'lib*.a' \( -name 'libLinearMath.a' -o -name 'libBulletCollision.a' -o -name 'libBulletDynamics.a' \) -exec cp {} "$out/lib/" \;
  (cd "$tree/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} "$out/include/bullet/" \; \
    && cp btBulletDynamicsCommon.h btBulletCollisionCommon.h "$out/include/bullet/")
  cleanup
  touch "$out/.done"
}

build_mbedtls() {
  local out="$cache/mbedtls-$1"
  [ -f "$out/.done" ] && return
  echo "web_deps: building mbedTLS $1" >&2
  rm -rf "$out"
  fetch mbedtls "$1"
  # The crypto library alone (AES, PBKDF2, Base64 and the rest of it; no TLS, no programs).
  emcmake cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON >&2
  cmake --build "$tree/build" -j "$jobs" --target mbedcrypto >&2
  mkdir -p "$out/lib" "$out/include"
  cp "$tree/build/library/libmbedcrypto.a" "$out/lib/"
  cp -r "$tree/include/mbedtls" "$tree/include/psa" "$out/include/"
  cleanup
  touch "$out/.done"
}

build_sqlite() {
  local out="$cache/sqlite3-$1"
  [ -f "$out/.done" ] && return
  echo "web_deps: building SQLite $1" >&2
  rm -rf "$out"
  fetch sqlite3 "$1"
  # Debian's source is the full tree: the host's tools make the one-file amalgamation first.
  mkdir -p "$tree/bld"
  (cd "$tree/bld" && ../configure -q >&2 && make -j "$jobs" sqlite3.c >&2)
  mkdir -p "$out/lib" "$out/include"
  # One thread, no extensions loaded at run time: the browser has neither.
  emcc -O2 -c "$tree/bld/sqlite3.c" -o "$tree/bld/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$out/lib/libsqlite3.a" "$tree/bld/sqlite3.o"
  cp "$tree/bld/sqlite3.h" "$out/include/"
  cleanup
  touch "$out/.done"
}

need_source=0
for pair in "sdl2 libsdl2-dev" "bullet libbullet-dev" "mbedtls libmbedtls-dev" "sqlite3 libsqlite3-dev"; do
  set -- $pair
  [ -f "$cache/$1-$(dev_version "$2")/.done" ] || need_source=1
done
[ "$need_source" -eq 1 ] && ensure_deb_src

build_sdl2 "$(dev_version libsdl2-dev)"
build_bullet "$(dev_version libbullet-dev)"
build_mbedtls "$(dev_version libmbedtls-dev)"
build_sqlite "$(dev_version libsqlite3-dev)"

# The versions in use, for the web build's CMake.
{
  echo "set(WATTWAY_WEB_SDL2 \"$cache/sdl2-$(dev_version libsdl2-dev)\")"
  echo "set(WATTWAY_WEB_BULLET \"$cache/bullet-$(dev_version libbullet-dev)\")"
  echo "set(WATTWAY_WEB_MBEDTLS \"$cache/mbedtls-$(dev_version libmbedtls-dev)\")"
  echo "set(WATTWAY_WEB_SQLITE \"$cache/sqlite3-$(dev_version libsqlite3-dev)\")"
  echo "set(WATTWAY_WEB_HEADERS \"$cache/include\")"
} > "$cache/libraries.cmake"
echo "$cache"
