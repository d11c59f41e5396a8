# The page's font: only the glyphs the game draws, baked into a small atlas by tools/fontbake,
# a host program built with the host's compiler (Emscripten's output cannot run in the build).
# Sets PAGE_FONT_ATLAS and the target font_atlas that makes it.

find_program(RUNNER_HOST_CXX NAMES g++ c++ REQUIRED)
set(RUNNER_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "TrueType font baked for the page")
# The baker and what FontAtlas needs to read and write files.
set(FONTBAKE_SOURCES tools/fontbake/main.cpp src/render/FontAtlas.cpp src/render/StbImpl.cpp
    src/platform/AssetRead.cpp src/platform/AssetSource.cpp)

set(fontbake_dir ${CMAKE_BINARY_DIR}/host)
set(fontbake_objects)
foreach(source IN LISTS FONTBAKE_SOURCES)
  string(MAKE_C_IDENTIFIER ${source} name)
  set(object ${fontbake_dir}/${name}.o)
  add_custom_command(OUTPUT ${object}
    COMMAND ${RUNNER_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src -MD -MF ${object}.d
            -c ${CMAKE_SOURCE_DIR}/${source} -o ${object}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} DEPFILE ${object}.d
    COMMENT "Building ${source} for the host's font baker" VERBATIM)
  list(APPEND fontbake_objects ${object})
endforeach()
add_custom_command(OUTPUT ${fontbake_dir}/fontbake
  COMMAND ${RUNNER_HOST_CXX} ${fontbake_objects} -o ${fontbake_dir}/fontbake
  DEPENDS ${fontbake_objects} COMMENT "Linking the host's font baker" VERBATIM)

set(PAGE_FONT_ATLAS ${CMAKE_BINARY_DIR}/font.atlas)
add_custom_command(OUTPUT ${PAGE_FONT_ATLAS}
  COMMAND ${fontbake_dir}/fontbake ${RUNNER_FONT} ${PAGE_FONT_ATLAS}
  DEPENDS ${fontbake_dir}/fontbake ${RUNNER_FONT} COMMENT "Baking the page's font atlas" VERBATIM)
add_custom_target(font_atlas DEPENDS ${PAGE_FONT_ATLAS})
