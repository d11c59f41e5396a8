#!/usr/bin/env bash
# Installs what building, testing and playing need, from Debian's packages, when missing.
# Usage: scripts/setup.sh [--web]   (--web adds the browser build and browser-test tools)
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libglm-dev nlohmann-json3-dev libstb-dev libglfw3-dev libgles-dev libegl-dev libopenal-dev
          fonts-dejavu-core xvfb xauth clang-format
          stress-ng) # stress-ng: to check that the tests hold while every core is busy
if [[ "${1:-}" == "--web" ]]; then
    packages+=(emscripten node-acorn node-terser chromium)
    # Node.js may come from elsewhere than Debian (the machine's own); only add it when absent.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
