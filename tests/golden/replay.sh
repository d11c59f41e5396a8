#!/usr/bin/env bash
# Plays a shipped level's proof script headless and writes its game log and state dump:
#   replay.sh RUNNER SOURCE_DIR OUT_DIR
# Shared by the golden replay test and scripts/update-golden.sh, so both play the same run.
set -euo pipefail
runner=$1 src=$2 out=$3
script="$src/assets/autoplay/level1.txt"
frames=$(sed -n 's/^# end \([0-9][0-9]*\)$/\1/p' "$script")
[[ -n "$frames" ]] || { echo "$script: no '# end N' line" >&2; exit 2; }
"$runner" --headless --scenes "$src/assets" --input "$script" --frames "$frames" --seed 0 \
    --dump "$out/dump.json" >"$out/stdout.txt" 2>"$out/stderr.txt" ||
    { cat "$out/stderr.txt" >&2; exit 1; }
