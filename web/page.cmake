# The web build's two programs, from the same objects (included by app/CMakeLists.txt):
#   wattway.js      the game under node: headless runs and tools on the real file system
#   page/wattway.js the game in a page (page/index.html): WebGL 2, content preloaded at /content,
#                   saves in the browser's persistent storage, the browser's frame loop
set(web_dir ${PROJECT_SOURCE_DIR}/web)
# What the page's script may ask the game (its state, where objects are on screen).
target_sources(app_lib PRIVATE ${PROJECT_SOURCE_DIR}/app/web/page_bridge.cpp)
set(web_common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall")

# The link's level is the level of binaryen's passes over the whole wasm (the objects are optimised
# already): the node program, for tests and tools, takes -O1 (seconds instead of two minutes);
# the page takes WATTWAY_WEB_PAGE_LINK_OPT (-O2 by default: -O3 takes twice as long for 7 % less
# download).
set(WATTWAY_WEB_PAGE_LINK_OPT "-O2" CACHE STRING "The page's link optimisation level (-O1, -O2, -O3, -Os)")

set_target_properties(wattway PROPERTIES SUFFIX ".js")
target_link_options(wattway PRIVATE ${web_common} -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  "SHELL:--pre-js ${web_dir}/node_pre.js")
set_property(TARGET wattway APPEND PROPERTY LINK_DEPENDS ${web_dir}/node_pre.js)

add_executable(wattway_page ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(wattway_page PRIVATE app_lib)
set_target_properties(wattway_page PROPERTIES OUTPUT_NAME wattway SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
target_link_options(wattway_page PRIVATE ${web_common} ${WATTWAY_WEB_PAGE_LINK_OPT} -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--pre-js ${web_dir}/page_pre.js")
set_property(TARGET wattway_page APPEND PROPERTY LINK_DEPENDS ${web_dir}/page_pre.js)
# The page itself beside the program.
add_custom_command(TARGET wattway_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${CMAKE_BINARY_DIR}/page/index.html)
