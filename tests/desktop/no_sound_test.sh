#!/usr/bin/env bash
# The window on a machine without a sound device: OpenAL is given no driver it knows, so no
# device can open (and no real speakers play); the game still runs its frames, silent, and
# says so in exactly one line.
set -euo pipefail
xvfb=$(dirname "$0")/../support/with-xvfb.sh # a display of its own
runway=$1
scenes=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
ALSOFT_DRIVERS=no-such-driver "$xvfb" "$runway" --scenes "$scenes" \
    --size 540x960 --dt 0.0166667 --frames 30 --prefs "$out/prefs.json" --seed 1 2>"$out/err"
count=$(grep -c "playing silent" "$out/err" || true)
if [[ "$count" != 1 ]]; then
    echo "expected one 'playing silent' line, got $count:"
    cat "$out/err"
    exit 1
fi
