#!/usr/bin/env bash
# Records the golden replay anew (tests/golden): level 1's proof script played by the debug
# runner, the hashes of its game log and state dump, and both files (compressed) so a failing
# test can show the first differing line. Run it only for a change in behaviour that is meant,
# and say why in the commit.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
ninja -C build -j "${JOBS:-$(nproc)}" runner
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tests/golden/replay.sh build/runner . "$tmp"
{
    echo "stdout $(sha256sum "$tmp/stdout.txt" | cut -d' ' -f1)"
    echo "dump $(sha256sum "$tmp/dump.json" | cut -d' ' -f1)"
} >tests/golden/level1.sha256
gzip -9n -c "$tmp/stdout.txt" >tests/golden/level1.stdout.txt.gz
gzip -9n -c "$tmp/dump.json" >tests/golden/level1.dump.json.gz
cat tests/golden/level1.sha256
git status --short tests/golden
