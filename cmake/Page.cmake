# The page in site/: runway.js, runway.wasm and runway.data (levels and the baked font), then
# index.html and the app's files (manifest, icons, offline worker). Any static host can serve it.

set(RUNNER_WEB_ASSETS ${CMAKE_SOURCE_DIR}/assets CACHE PATH "Folder the page carries as /assets")
set(PAGE_SITE ${CMAKE_BINARY_DIR}/site)
find_program(RUNNER_NODE NAMES node nodejs REQUIRED)
include(cmake/FontBake.cmake)

file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS src/app/common/App.cpp src/app/web/*.cpp)
add_executable(runway ${PAGE_SOURCES})
set_target_properties(runway PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${PAGE_SITE})
# Emscripten's link and our minifier run Debian's node modules (acorn, terser).
set(page_node_env ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set_target_properties(runway PROPERTIES CXX_LINKER_LAUNCHER "${page_node_env}")
target_link_libraries(runway PRIVATE render frontend)
target_compile_options(runway PRIVATE ${RUNNER_WARNINGS})
# Sound through Emscripten's own OpenAL (Web Audio). Smaller: emmalloc in place of dlmalloc (the
# game allocates little once a level is built); no WebGL extension helpers (the game draws with
# plain WebGL2 and enables none); no FULL_ES3 (the renderer draws only from buffers).
# assets/main-layout is the menu layout's own test levels (one uses the debug time freeze), not
# the game: it stays out of what phones download.
target_link_options(runway PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sMALLOC=emmalloc -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0
  "SHELL:--preload-file '${RUNNER_WEB_ASSETS}@/assets'"
  "SHELL:--exclude-file '${RUNNER_WEB_ASSETS}/main-layout'"
  "SHELL:--preload-file '${PAGE_FONT_ATLAS}@/assets/fonts/font.atlas'")

# The data file is packed at the link: relink when an asset changes, comes or goes (a folder's
# time changes with its entries). The atlas is a file dependency of the link only, so the
# page's own sources compile while the font is baked.
file(GLOB_RECURSE page_assets CONFIGURE_DEPENDS LIST_DIRECTORIES true ${RUNNER_WEB_ASSETS}/*)
list(FILTER page_assets EXCLUDE REGEX "^${RUNNER_WEB_ASSETS}/main-layout(/|$)")
set_property(TARGET runway APPEND PROPERTY LINK_DEPENDS ${RUNNER_WEB_ASSETS} ${page_assets} ${PAGE_FONT_ATLAS})

# Emscripten's own optimizer only strips the script's whitespace: Debian's terser shrinks it
# (8 KB gzip), in place, once per link.
add_custom_command(TARGET runway POST_BUILD
  COMMAND ${page_node_env} ${RUNNER_NODE} ${CMAKE_SOURCE_DIR}/scripts/minify-js.cjs $<TARGET_FILE:runway>
  VERBATIM)

# The app around the page, versioned by the files' contents: again whenever one of them changes.
file(GLOB page_app_files CONFIGURE_DEPENDS web/app/*)
add_custom_command(OUTPUT ${PAGE_SITE}/sw.js
  BYPRODUCTS ${PAGE_SITE}/index.html ${PAGE_SITE}/manifest.webmanifest ${PAGE_SITE}/icon-192.png
             ${PAGE_SITE}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${PAGE_SITE}/index.html
  COMMAND ${RUNNER_NODE} ${CMAKE_SOURCE_DIR}/web/app/build-app.mjs ${PAGE_SITE}
  DEPENDS runway ${CMAKE_SOURCE_DIR}/web/index.html ${page_app_files}
  COMMENT "Writing the page's app files" VERBATIM)
add_custom_target(page ALL DEPENDS ${PAGE_SITE}/sw.js)
