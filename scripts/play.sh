#!/usr/bin/env bash
# Sets up, builds and plays the game: in a desktop window where there is a display,
# otherwise the headless runner on the game's own levels.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--web" ]]; then
    # The browser build, served on http://localhost:8000. --host ADDRESS reaches it from a phone,
    # over HTTPS: the offline worker, installing and keeping the screen on need a secure context,
    # which plain http gives only on localhost.
    shift
    scripts/build-web.sh
    host=127.0.0.1
    for ((i = 1; i <= $#; i++)); do
        if [[ ${!i} == --host ]]; then j=$((i + 1)); host=${!j:-}; fi
    done
    if [[ $host != 127.0.0.1 && $host != localhost && $host != ::1 ]]; then
        scripts/make-cert.sh "$host" build-web/tls
        exec node web/serve.mjs --tls build-web/tls "$@"
    fi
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

