// Turns a built site into an installable app: copies the manifest, draws the icons and writes the
// service worker with a version computed from the files it keeps, so any changed byte is a new
// version. Usage: node web/app/build-app.mjs SITE_DIR (after the game's files are in SITE_DIR).
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import { fileURLToPath } from 'node:url';
import { drawIcon } from './icon.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node web/app/build-app.mjs SITE_DIR (a folder with the built index.html)');
  process.exit(2);
}

// Whole-line comments and indentation are for the page's developers, not for phones: about 1 KB
// less to download. (Neither file has a line that starts with // inside a string.)
const lean = (text) => text.split('\n').filter((l) => !/^\s*\/\//.test(l)).map((l) => l.trimStart()).join('\n');
const page = path.join(site, 'index.html');
fs.writeFileSync(page, lean(fs.readFileSync(page, 'utf8')));
fs.copyFileSync(path.join(here, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
for (const size of [192, 512]) fs.writeFileSync(path.join(site, `icon-${size}.png`), drawIcon(size));

// Everything the page loads; not the worker itself (it carries the version), nor the icons, which
// the browser fetches only to install the app and then keeps.
const files = ['index.html', 'runway.js', 'runway.wasm', 'runway.data', 'manifest.webmanifest'];
for (const f of files)
  if (!fs.existsSync(path.join(site, f))) { console.error(`build-app: ${f} is missing in ${site}`); process.exit(2); }
// The worker recomputes this from what it fetched (sw.js, versionOf): keep the two in step.
const hash = crypto.createHash('sha256');
for (const f of files) { hash.update(f + '\0'); hash.update(fs.readFileSync(path.join(site, f))); }
const version = hash.digest('hex').slice(0, 16);

const worker = lean(fs.readFileSync(path.join(here, 'sw.js'), 'utf8'))
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(site, 'sw.js'), worker);
console.log(`web: app version ${version} (manifest, icons, sw.js)`);
