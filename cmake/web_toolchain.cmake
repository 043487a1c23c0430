# The web build: Debian's emscripten, with the libraries scripts/web_deps.sh built from Debian's
# sources. scripts/web_build.sh passes it (with WATTWAY_WEB_LIBRARIES, the file web_deps.sh wrote).
if(NOT DEFINED EMSCRIPTEN_ROOT_PATH)
  execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")
