#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and play-through tests, a screenshot of the
# window under Xvfb, the same unit tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# a build of the benchmarks, and the browser build with its test in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)} # JOBS=N to share the machine

scripts/setup.sh --web

echo "== formatting (clang-format 14, .clang-format) =="
format=$(command -v clang-format-14 || command -v clang-format)
git ls-files '*.cpp' '*.hpp' | xargs "$format" --dry-run --Werror

echo "== build (debug) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build -j "$jobs"

echo "== tests =="
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300

echo "== build (address and undefined-behaviour sanitizers) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRUNNER_SANITIZE=ON \
      -DRUNNER_BUILD_BENCH=OFF -DRUNNER_BUILD_DESKTOP=OFF >/dev/null
ninja -C build-asan -j "$jobs" unit_tests runner fuzz_runner

echo "== tests under sanitizers =="
ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600

echo "== browser build and test =="
scripts/build-web.sh
(cd web && npm install --no-audit --no-fund --silent && node --test test/)
