#!/usr/bin/env bash
# A run played in the window on the real clock, recorded with --record, replays exactly in the
# headless runner: the same log, line for line.
set -euo pipefail
xvfb=$(dirname "$0")/../support/with-xvfb.sh # a display of its own
runway=$1
runner=$2
assets=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
frames=400
"$xvfb" "$runway" --silent --scenes "$assets" --size 540x960 --frames $frames \
    --input "$assets/autoplay/level1.txt" --record "$out/recorded.txt" --log "$out/window.log" --prefs "$out/window.json"
"$runner" --headless --scenes "$assets" --frames $frames --input "$out/recorded.txt" --prefs "$out/replay.json" \
    > "$out/replay.log" 2> "$out/replay.err"
grep -q " dt " "$out/recorded.txt" || { echo "no frame deltas recorded"; exit 1; }
if ! cmp -s "$out/window.log" "$out/replay.log"; then
    echo "replay differs from the window run:"
    diff "$out/window.log" "$out/replay.log" | head -20
    exit 1
fi
echo "replay ok: $(wc -l < "$out/window.log") log lines identical, $(grep -c ' dt ' "$out/recorded.txt") frame deltas"
