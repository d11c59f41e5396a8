// The app icon, drawn here rather than shipped as an image: the pink runway running into the
// distance under a heart, on the page's blue. Everything stays inside the middle 80 %, the part
// a round or squircle mask keeps. Written as a small palette PNG.
import zlib from 'node:zlib';

const palette = [[0x31, 0x50, 0x7a], [0xff, 0x6f, 0xa0], [0xff, 0xff, 0xff], [0xe8, 0x2a, 0x5c]];

function colourAt(u, v) { // u, v in 0..1 from the top left
  // The heart: (x² + y² − 1)³ ≤ x² y³ around (0.5, 0.33).
  const hx = (u - 0.5) / 0.16, hy = (0.33 - v) / 0.16 + 0.15;
  const k = hx * hx + hy * hy - 1;
  if (k * k * k <= hx * hx * hy * hy * hy) return 3;
  // The runway: from 0.56 wide at the bottom edge of the safe zone to a point at the horizon.
  if (v > 0.5 && v < 0.9) {
    const t = (v - 0.5) / 0.4, half = 0.02 + 0.3 * t, off = Math.abs(u - 0.5);
    if (off < half) return off > half - 0.01 - 0.02 * t || (off < 0.004 + 0.008 * t && Math.floor(t * 6) % 2 === 0) ? 2 : 1;
  }
  return 0;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

export function drawIcon(size) {
  const rows = [];
  const bytes = size / 4; // four colours: two bits a pixel
  let above = Buffer.alloc(bytes);
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(bytes);
    for (let x = 0; x < size; x++) row[x >> 2] |= colourAt((x + 0.5) / size, (y + 0.5) / size) << (6 - 2 * (x & 3));
    // Filter "up": rows that repeat the one above become zeros, which deflate packs to little.
    const line = Buffer.alloc(bytes + 1);
    line[0] = 2;
    for (let x = 0; x < bytes; x++) line[x + 1] = (row[x] - above[x]) & 0xff;
    rows.push(line);
    above = row;
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 2; header[9] = 3; // 2-bit palette indices
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(palette.flat())),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
