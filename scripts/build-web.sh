#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL2) into build-web/site/, a folder any static
# host can serve. Uses Debian's emscripten; see docs/web.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
assets=${RUNNER_WEB_ASSETS:-$root/assets}
out=build-web
site=$out/site
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine

scripts/setup.sh --web
export NODE_PATH=/usr/share/nodejs

# Header-only libraries through a folder of links: -I/usr/include would pull the host's C headers.
mkdir -p $out/include $out/obj $site
for lib in glm nlohmann stb; do ln -sfn /usr/include/$lib $out/include/$lib; done

flags=(-std=c++20 -Oz -flto -fwasm-exceptions -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL
       -Isrc -I$out/include -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-declarations)
sources=$(ls src/platform/*.cpp src/flow/*.cpp src/screens/*.cpp src/player/*.cpp src/track/*.cpp \
             src/motion/*.cpp src/steering/*.cpp src/feedback/*.cpp src/game/*.cpp src/render/*.cpp src/app/common/*.cpp \
             src/app/autoplay/*.cpp src/app/web/*.cpp 2>/dev/null)

# Objects built with other flags (say, another exception model) do not link together: start over.
if [ "$(cat $out/obj/flags 2>/dev/null)" != "${flags[*]}" ]; then
    rm -f $out/obj/*.o
    printf '%s' "${flags[*]}" > $out/obj/flags
fi

# Compile what changed, in parallel.
printf '%s\n' $sources | xargs -P "$jobs" -I{} sh -c '
  src="$1"; shift
  obj="build-web/obj/$(echo "$src" | tr / _).o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find src -name "*.hpp" -newer "$obj" -print -quit)" ]; then
    em++ "$@" -c "$src" -o "$obj" || exit 255
  fi' _ {} "${flags[@]}"

# Only the glyphs the game draws, baked on the host into a small atlas, not the whole font.
font=$out/font.atlas
if [ ! -f $font ] || [ tools/fontbake/main.cpp -nt $font ] || [ src/render/FontAtlas.cpp -nt $font ]; then
    g++ -std=c++20 -O1 -Isrc tools/fontbake/main.cpp src/render/FontAtlas.cpp src/render/StbImpl.cpp \
        src/platform/AssetRead.cpp src/platform/AssetSource.cpp -o $out/fontbake
    $out/fontbake /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf $font
fi
# Sound through Emscripten's own OpenAL (Web Audio); the clips are made in code at start.
# assets/main-layout is the menu layout's own test levels (one uses the debug time freeze), not
# the game: it stays out of what phones download.
# Smaller: emmalloc in place of dlmalloc (the game allocates little once a level is built), no
# WebGL extension helpers (the game draws with plain WebGL2 and enables none), and the script
# minified by Debian's terser after the link (scripts/minify-js.cjs).
em++ $out/obj/*.o -o $site/runway.js -Oz -flto -fwasm-exceptions \
     -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal \
     -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0 \
     -sMALLOC=emmalloc -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0 \
     -sGL_EXTENSIONS_IN_PREFIXED_FORMAT=0 \
     --preload-file "$assets@/assets" --exclude-file "$assets/main-layout" \
     --preload-file "$font@/assets/fonts/font.atlas"
node scripts/minify-js.cjs $site/runway.js
cp web/index.html $site/index.html
# The app around the page (manifest, icons, offline worker), versioned by the files' contents.
node web/app/build-app.mjs $site
echo "web: built $site (runway.js, runway.wasm, runway.data, index.html, sw.js, manifest.webmanifest)"
