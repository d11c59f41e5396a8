#!/bin/sh
# Our render_bench and the peer benchmark, alternately in one session (the machine is shared and
# its speed drifts: compare the ratios of neighbouring runs, not absolute times).
#   bench/render/compare.sh BUILD_DIR [ROUNDS] [FRAMES]
# Prints every RESULT line; run under xvfb-run -a -s "-screen 0 1080x1920x24".
set -eu
build=${1:?usage: compare.sh BUILD_DIR [ROUNDS] [FRAMES]}
rounds=${2:-3}
frames=${3:-300}
peer=$(dirname "$0")/../../../shared/peer-bench/raylib-bench
[ -x "$peer" ] || peer=/work/shared/peer-bench/raylib-bench
for r in $(seq "$rounds"); do
    for mode in batch mesh empty; do
        "$peer" "$mode" "$frames" 2>/dev/null | grep '^RESULT' | sed "s/^/round=$r peer /"
        case $mode in batch) ours=scene ;; mesh) ours=level1 ;; empty) ours=empty ;; esac
        "$build/render_bench" --frames "$frames" "$ours" | sed "s/^/round=$r ours /"
    done
    for l in 2 3 4 5 6 7 8; do
        "$build/render_bench" --frames "$frames" "level$l" | sed "s/^/round=$r ours /"
    done
done
