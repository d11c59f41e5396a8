#!/usr/bin/env bash
# Golden replay: level 1's proof script played headless; its game log and its state dump are
# hashed apart and compared with the committed hashes (level1.sha256), so any change in what
# the game does shows. It never writes them: scripts/update-golden.sh does, on purpose.
#   golden_test.sh RUNNER SOURCE_DIR
set -euo pipefail
runner=$1 src=$2
here="$src/tests/golden"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$here/replay.sh" "$runner" "$src" "$tmp"

status=0
check() { # name, file played now, committed reference (gzip)
    local want got
    want=$(awk -v n="$1" '$1 == n {print $2}' "$here/level1.sha256")
    got=$(sha256sum "$2" | cut -d' ' -f1)
    [[ "$got" == "$want" ]] && return 0
    status=1
    echo "golden replay: the $1 differs from the committed one (sha256 $got, expected $want)"
    local first
    first=$(cmp <(gzip -dc "$3") "$2" 2>&1 | sed -n 's/.*line \([0-9][0-9]*\).*/\1/p' | head -1) || true
    if [[ -n "$first" ]]; then
        echo "  first differing line, $first:"
        echo "    expected: $(gzip -dc "$3" | sed -n "${first}p")"
        echo "    now:      $(sed -n "${first}p" "$2")"
    else
        echo "  $(cmp <(gzip -dc "$3") "$2" 2>&1 | head -1)"
    fi
}
check stdout "$tmp/stdout.txt" "$here/level1.stdout.txt.gz"
check dump "$tmp/dump.json" "$here/level1.dump.json.gz"
if [[ $status -ne 0 ]]; then
    echo "If the change in behaviour is meant, run scripts/update-golden.sh and say why in the commit."
fi
exit $status
