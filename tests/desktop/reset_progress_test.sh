#!/usr/bin/env bash
# `runway --reset-progress` needs no display: it clears the progress in the prefs file, keeps the
# sound switches, says where, and exits 0; a file it cannot save is a failure.
set -euo pipefail
runway=$1
out=$(mktemp -d)
trap 'chmod -R u+w "$out"; rm -rf "$out"' EXIT
printf '{"kacincilevel": 4, "bestStars2": 3, "heartTotal": 12, "soundOn": 0}' > "$out/prefs.json"
env -u DISPLAY -u WAYLAND_DISPLAY "$runway" --reset-progress --prefs "$out/prefs.json" | grep -q "progress reset in $out/prefs.json"
python3 - "$out/prefs.json" <<'PY'
import json, sys
assert json.load(open(sys.argv[1])) == {"soundOn": 0}, open(sys.argv[1]).read()
PY
if [[ $(id -u) -ne 0 ]]; then # root writes anywhere
    printf '{"kacincilevel": 4}' > "$out/prefs.json"
    chmod a-w "$out"
    if "$runway" --reset-progress --prefs "$out/prefs.json" 2>/dev/null; then
        echo "a reset that could not be saved exited 0" >&2
        exit 1
    fi
fi
echo "reset progress ok"
