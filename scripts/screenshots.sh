#!/usr/bin/env bash
# Makes the screenshots of a new player's first minute in docs/screenshots/ again (the README
# shows them): level 1 played by its proof run, and by its hit run for the first hit, in the
# window at 540x960 under Xvfb, on game frames of 1/60 s with seed 1 and a fresh store, so the
# same tree always gives the same pictures. Builds the window first (the debug build in build/,
# as scripts/test.sh). JOBS=N limits the build's parallelism; OUT=DIR writes the pictures there.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${OUT:-docs/screenshots}
width=540 height=960

# name, input script (assets/autoplay/), frame: the moments a new player meets first.
shots=(
    "1-start level1 165"           # the level panel, TAP TO START and the target look
    "2-after-the-tap level1 215"   # the camera swinging round behind her
    "3-first-gate level1 466"      # about to walk through the first gate of the target look
    "4-first-hit level1-hit 779"   # two frames after her first saw: the hair flies off her, a red flash
    "5-finish level1 1440"         # the judges' scores and the win card
    "6-next-level level1 1540"     # NEXT LEVEL pressed: level 2's panel
)

if [ -z "${RUNWAY_SCREENSHOTS_XVFB:-}" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
    ninja -C build -j "${JOBS:-$(nproc)}" runway
    # Every window in one X server of its own, whatever display this shell has.
    RUNWAY_SCREENSHOTS_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The proof runs are written for 1080x1920; the window plays positions as given.
for script in level1 level1-hit; do
    awk -v sx="$width/1080" -v sy="$height/1920" '
        BEGIN { split(sx, a, "/"); split(sy, b, "/"); sx = a[1] / a[2]; sy = b[1] / b[2] }
        $2 == "down" || $2 == "move" { print $1, $2, $3 * sx, $4 * sy; next }
        { print }' "assets/autoplay/$script.txt" >"$work/$script.txt"
done

pids=()
for shot in "${shots[@]}"; do
    read -r name script frame <<<"$shot"
    build/runway --size "${width}x${height}" --msaa 0 --silent --seed 1 --dt 0.016666668 \
        --input "$work/$script.txt" --prefs "$work/$name.json" --frames "$frame" \
        --screenshot "$out/$name.png" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" = 0 ] || { echo "screenshots: a window failed (see above)" >&2; exit 1; }
echo "screenshots: ${#shots[@]} pictures in $out/"
