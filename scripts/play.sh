#!/usr/bin/env bash
# Sets up, builds and plays the game: in a desktop window where there is a display,
# otherwise the headless runner on the game's own levels.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--web" ]]; then
    # The browser build, served on http://localhost:8000 (--host ADDRESS to reach it from a phone).
    shift
    scripts/build-web.sh
    exec node web/serve.mjs "$@"
fi

scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRUNNER_BUILD_TESTS=OFF >/dev/null
ninja -C build-release >/dev/null

if [[ -x build-release/runway ]] && [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec build-release/runway "$@"
fi
if [[ $# -gt 0 ]]; then
    exec build-release/runner --headless "$@"
fi
# No window to show: let the bot play every level headless and show its scores, not the game's
# per-frame log.
echo "play: no display here; try the browser build (scripts/play.sh --web) or the headless runner (build-release/runner --headless --help). Meanwhile the bot plays every level:"
build-release/runner --headless --autoplay | grep --line-buffered '^autoplay:'

