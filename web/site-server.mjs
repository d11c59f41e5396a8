// Serves one folder (the built site) over HTTP, and nothing outside it. Shared by serve.mjs and
// the browser test, so the test goes through the same checks a phone does.
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function refuse(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  res.end(text + '\n');
}

// The file an address names inside the site, or a status to answer instead. The address is
// decoded once, here, and checked after decoding, so an encoded ".." (%2e%2e, ..%2f) is seen.
function resolve(root, url) {
  let name;
  try {
    name = decodeURIComponent(url.split(/[?#]/)[0]);
  } catch {
    return { status: 400, text: 'bad address' }; // a broken escape such as %E0%A4%A
  }
  if (!name.startsWith('/') || name.includes('\0')) return { status: 400, text: 'bad address' };
  if (name.split(/[\\/]/).includes('..')) return { status: 403, text: 'outside the site' };
  const file = path.join(root, name === '/' ? 'index.html' : name);
  let real;
  try {
    real = fs.realpathSync(file); // a link inside the site may not lead out of it either
  } catch {
    return { status: 404, text: 'not found' };
  }
  if (!real.startsWith(root + path.sep)) return { status: 403, text: 'outside the site' };
  if (!fs.statSync(real).isFile()) return { status: 404, text: 'not found' };
  return { file: real };
}

// A request handler for the folder `site`; it answers every request and never throws.
export function siteHandler(site) {
  const root = fs.realpathSync(path.resolve(site));
  return (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.setHeader('Allow', 'GET, HEAD');
        refuse(res, 405, 'only GET and HEAD');
        return;
      }
      const found = resolve(root, req.url);
      if (!found.file) {
        refuse(res, found.status, found.text);
        return;
      }
      // The worker is never stored: the browser checks it on every start, and a new one is a new build.
      const cache = path.basename(found.file) === 'sw.js' ? 'no-store' : 'no-cache';
      res.writeHead(200, { 'Content-Type': types[path.extname(found.file)] || 'application/octet-stream', 'Cache-Control': cache });
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      const stream = fs.createReadStream(found.file);
      stream.on('error', () => res.destroy()); // the file went away mid-answer: drop this reply only
      stream.pipe(res);
    } catch {
      if (!res.headersSent) refuse(res, 500, 'server error');
      else res.destroy();
    }
  };
}
