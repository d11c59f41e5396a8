#!/usr/bin/env bash
# The committed level files are what tools/levelgen writes: regenerate into a temporary folder
# and compare every file it wrote with the one in assets/.
set -euo pipefail
root=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/levelgen/levelgen.py" --out "$out" >/dev/null
status=0
while IFS= read -r file; do
    rel=${file#"$out"/}
    if ! cmp -s "$file" "$root/assets/$rel"; then
        echo "assets/$rel differs from what tools/levelgen writes (run python3 tools/levelgen/levelgen.py)"
        status=1
    fi
done < <(find "$out" -type f | sort)
[ $status -eq 0 ] && echo "levels ok: $(find "$out" -type f | wc -l) files as levelgen writes them"
exit $status
