#!/usr/bin/env bash
# Plays the game's first frames in a real window under Xvfb and checks the screenshot:
# a PNG of the window's size that shows more than a cleared screen.
set -euo pipefail
xvfb=$(dirname "$0")/../support/with-xvfb.sh # a display of its own
runway=$1
scenes=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$xvfb" "$runway" --silent --scenes "$scenes" --size 540x960 --dt 0.0166667 \
    --frames 240 --screenshot "$out/shot.png" --prefs "$out/prefs.json" --seed 1
# A screenshot that cannot be written is a failure, not a success.
if "$xvfb" "$runway" --scenes "$scenes" --size 540x960 --dt 0.0166667 \
    --frames 2 --screenshot "$out/missing/shot.png" --prefs "$out/prefs.json" --seed 1 2>"$out/err"; then
    echo "runway exited 0 for a screenshot into a missing folder" >&2
    exit 1
fi
grep -q "cannot write $out/missing/shot.png" "$out/err"
python3 - "$out/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', data[16:24])
assert (w, h) == (540, 960), f'size {w}x{h}'
# Inflate the image data and count distinct pixel colours (filter bytes included is fine).
pos, idat = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
raw = zlib.decompress(idat)
stride = 1 + w * 4
colours = {raw[r * stride + 1 + c * 4: r * stride + 1 + c * 4 + 3] for r in range(0, h, 8) for c in range(0, w, 8)}
assert len(colours) > 20, f'only {len(colours)} colours: nothing drawn?'
print(f'screenshot ok: {w}x{h}, {len(colours)} colours sampled')
PY
