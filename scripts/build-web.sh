#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL2) into build-web/site/, a folder any static
# host can serve: the same CMake build as the desktop's, through Debian's Emscripten (emcmake),
# so only what changed is built again. RUNNER_WEB_ASSETS=DIR packs another assets folder.
# See docs/web.md.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine
assets=$(realpath -m "${RUNNER_WEB_ASSETS:-assets}")

scripts/setup.sh --web
# A folder left by the former hand-written build (its objects in obj/): start afresh.
if [[ -d build-web/obj && ! -f build-web/build.ninja ]]; then rm -rf build-web; fi
# Configured once (and again for another assets folder); after that ninja configures again by
# itself when a CMake file or a source folder's list changes.
if [[ ! -f build-web/build.ninja ]] || ! grep -qxF "RUNNER_WEB_ASSETS:PATH=$assets" build-web/CMakeCache.txt; then
    emcmake cmake -S . -B build-web -G Ninja -DRUNNER_WEB_ASSETS:PATH="$assets" >/dev/null
fi
ninja -C build-web -j "$jobs"
echo "web: built build-web/site (runway.js, runway.wasm, runway.data, index.html, sw.js, manifest.webmanifest)"
