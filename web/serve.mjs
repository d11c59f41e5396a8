// A small static server for the browser build: `node web/serve.mjs [--host ADDRESS] [--port N]`.
// Serves build-web/site; by default only on this machine (127.0.0.1).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 && args[i + 1] ? args[i + 1] : fallback; };
const host = opt('--host', '127.0.0.1');
const port = Number(opt('--port', '8000'));
const site = path.resolve(opt('--site', path.join(here, '../build-web/site')));
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  const file = path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(decodeURIComponent(url.pathname)));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end('not found');
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
  fs.createReadStream(file).pipe(res);
}).listen(port, host, () => {
  console.log(`serving the game on http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/ (Ctrl-C stops)`);
  if (host !== '127.0.0.1' && host !== 'localhost') console.log('open it on a phone on the same network at this machine\'s address');
});
