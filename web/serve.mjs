// A small static server for the browser build: `node web/serve.mjs [--host ADDRESS] [--port N]
// [--tls DIR]`. Serves build-web/site; by default only on this machine (127.0.0.1). With --tls, HTTPS
// with DIR's cert.pem and key.pem (scripts/make-cert.sh), and DIR's ca.crt for phones to trust.
import fs from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import os from 'node:os';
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

const tls = opt('--tls', '');
const caName = '/runway-runner-ca.crt';
const files = siteHandler(site);
const serve = (req, res) => {
  if (tls && req.method === 'GET' && req.url === caName) { // the public certificate only; the keys never leave DIR
    res.writeHead(200, { 'Content-Type': 'application/x-x509-ca-cert' });
    fs.createReadStream(path.join(tls, 'ca.crt')).pipe(res);
    return;
  }
  files(req, res);
};

const server = tls
  ? https.createServer({ cert: fs.readFileSync(path.join(tls, 'cert.pem')), key: fs.readFileSync(path.join(tls, 'key.pem')) }, serve)
  : http.createServer(serve);
server.listen(port, host, () => {
  const scheme = tls ? 'https' : 'http';
  const lines = [`serving the game on ${scheme}://${host === '0.0.0.0' ? 'localhost' : host}:${port}/ (Ctrl-C stops)`];
  if (host !== '127.0.0.1' && host !== 'localhost') lines.push('open it on a phone on the same network at this machine\'s address');
  const lan = Object.values(os.networkInterfaces()).flat().find((a) => a && a.family === 'IPv4' && !a.internal);
  const shown = host === '0.0.0.0' ? (lan ? lan.address : 'ADDRESS') : host.includes(':') ? `[${host}]` : host;
  if (tls) lines.push(`to trust it on the phone: open ${scheme}://${shown}:${port}${caName} there once (accept the warning), install it as a CA certificate (Android: Settings > Security > Encryption > Install a certificate; iPhone: Settings > Profile Downloaded > Install, then General > About > Certificate Trust Settings), and reload`);
  console.log(lines.join('\n')); // in one write, so a reader sees all of it at once
});
