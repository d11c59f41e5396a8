#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL2) into build-web/site/, a folder any static
# host can serve: the same CMake build as the desktop's, through Debian's Emscripten (emcmake),
# so only what changed is built again. See docs/web.md.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine

scripts/setup.sh --web
# Configured once; ninja configures again by itself when a CMake file changes.
if [[ ! -f build-web/build.ninja ]]; then
    emcmake cmake -S . -B build-web -G Ninja ${RUNNER_WEB_ASSETS:+-DRUNNER_WEB_ASSETS="$RUNNER_WEB_ASSETS"} >/dev/null
elif [[ -n ${RUNNER_WEB_ASSETS:-} ]]; then
    cmake -B build-web -DRUNNER_WEB_ASSETS="$RUNNER_WEB_ASSETS" >/dev/null
fi
ninja -C build-web -j "$jobs"
echo "web: built build-web/site (runway.js, runway.wasm, runway.data, index.html, sw.js, manifest.webmanifest)"
