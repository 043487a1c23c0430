# The web build's libraries, as the targets the native build gets from find_package and pkg-config:
# SDL2, Bullet, mbedTLS and SQLite from scripts/web_deps.sh's cache; WebGL 2 for GLES 3; glm,
# nlohmann-json and stb headers from the host's packages; no libcurl (the browser's fetch instead).
if(NOT WATTWAY_WEB_LIBRARIES OR NOT EXISTS "${WATTWAY_WEB_LIBRARIES}")
  message(FATAL_ERROR "the web build needs -DWATTWAY_WEB_LIBRARIES=<cache>/libraries.cmake (scripts/web_deps.sh writes it)")
endif()
include("${WATTWAY_WEB_LIBRARIES}")

# -O2 rather than CMake's -O3: less compiler time, and no slower within the noise of what was
# measured (level 12 under node and in Chromium). The links choose their own level: web/page.cmake.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The loaders' catch blocks need real exceptions, at compile and at link time.
add_compile_options(-fexceptions)
# The toolchain's library has only the Coroutines TS header (engine/core/coroutine.h), which clang
# warns of at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(wattway_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  target_link_libraries(${name} INTERFACE ${L_LIBS} ${L_LINK})
endfunction()

wattway_web_library(glm::glm INCLUDES "${WATTWAY_WEB_HEADERS}")
wattway_web_library(nlohmann_json::nlohmann_json INCLUDES "${WATTWAY_WEB_HEADERS}")
wattway_web_library(Threads::Threads)
# SDL's own build, never emscripten's downloadable port; its audio needs the JS helpers (the
# audio context resumes on the first touch or key, as browsers allow sound only after one).
wattway_web_library(SDL2::SDL2 INCLUDES "${WATTWAY_WEB_SDL2}/include;${WATTWAY_WEB_SDL2}/include/SDL2"
  LIBS "${WATTWAY_WEB_SDL2}/lib/libSDL2.a" LINK "-sUSE_SDL=0;--js-library=${PROJECT_SOURCE_DIR}/web/sdl_audio_helpers.js;-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=wattway_sdl_audio_helpers")
wattway_web_library(PkgConfig::SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)
wattway_web_library(PkgConfig::GLES LINK "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
wattway_web_library(PkgConfig::BULLET INCLUDES "${WATTWAY_WEB_BULLET}/include/bullet"
  LIBS "${WATTWAY_WEB_BULLET}/lib/libBulletDynamics.a;${WATTWAY_WEB_BULLET}/lib/libBulletCollision.a;${WATTWAY_WEB_BULLET}/lib/libLinearMath.a")
wattway_web_library(PkgConfig::SQLITE INCLUDES "${WATTWAY_WEB_SQLITE}/include" LIBS "${WATTWAY_WEB_SQLITE}/lib/libsqlite3.a")
set(MBEDCRYPTO_LIBRARY "${WATTWAY_WEB_MBEDTLS}/lib/libmbedcrypto.a")
set(MBEDTLS_INCLUDE_DIR "${WATTWAY_WEB_MBEDTLS}/include")
