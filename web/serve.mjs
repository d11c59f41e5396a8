// A small static server for the browser build: `node web/serve.mjs [--host ADDRESS] [--port N]`.
// Serves build-web/site; by default only on this machine (127.0.0.1).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { siteHandler } from './site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 && args[i + 1] ? args[i + 1] : fallback; };
const host = opt('--host', '127.0.0.1');
const port = Number(opt('--port', '8000'));
const site = path.resolve(opt('--site', path.join(here, '../build-web/site')));
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`serve: no game in ${site}; build it first with scripts/build-web.sh`);
  process.exit(1);
}

http.createServer(siteHandler(site)).listen(port, host, () => {
  console.log(`serving the game on http://${host === '0.0.0.0' ? 'localhost' : host}:${port}/ (Ctrl-C stops)`);
  if (host !== '127.0.0.1' && host !== 'localhost') console.log('open it on a phone on the same network at this machine\'s address');
});
