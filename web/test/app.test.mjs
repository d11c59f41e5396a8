// The page as an installed app, in the system's Chromium: offline play from the worker's files,
// a new build taking over, installability, the wake lock and full screen on the first tap, and
// the reset of progress. The site is served by web/serve.mjs, as `play.sh --web` serves it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import net from 'node:net';
import https from 'node:https';
import { spawn, execFileSync, execSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const built = process.env.RUNNER_WEB_SITE || path.resolve(here, '../../build-web/site');
const root = path.resolve(here, '../..');
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
const phoneView = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}

async function freePort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, '127.0.0.1', r));
  const port = s.address().port;
  await new Promise((r) => s.close(r));
  return port;
}

// web/serve.mjs on a port of its own; resolves once it listens.
async function serve(site, port, extra = []) {
  const child = spawn(process.execPath, [path.join(root, 'web/serve.mjs'), '--site', site, '--port', String(port), ...extra],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  await new Promise((resolve, reject) => {
    child.stdout.on('data', (d) => { out += d; if (out.includes('serving the game')) resolve(); });
    child.on('exit', (code) => reject(new Error(`serve.mjs exited ${code}: ${out}`)));
  });
  child.output = () => out;
  return child;
}
async function stop(child) {
  if (child.exitCode !== null) return;
  const gone = new Promise((r) => child.once('exit', r));
  child.kill();
  await gone;
}

function copySite(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `runway-${name}-`));
  fs.cpSync(built, dir, { recursive: true });
  return dir;
}

let tmp, browser, shared, base;
before(async () => {
  tmp = [];
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
  const port = await freePort();
  shared = await serve(built, port);
  base = `http://127.0.0.1:${port}/`;
});
after(async () => {
  await browser?.close();
  if (shared) await stop(shared);
  for (const d of tmp) fs.rmSync(d, { recursive: true, force: true });
});

async function probe(page) { return page.evaluate(() => window.runnerProbe && window.runnerProbe()); }
// Polls the page; survives the page reloading itself in between.
async function until(page, what, timeout, label = 'state') {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try { last = await what(); if (last) return last; } catch { /* reloading */ }
    if (Date.now() > end) throw new Error(`timed out waiting for ${label}`);
    await page.waitForTimeout(100);
  }
}
const levelPanel = (page) => until(page, async () => {
  const p = await probe(page);
  return p && p.scene >= 1 && p.panels && p.panels[2] && p.panels[3] ? p : null;
}, 30000, 'the level panel');

async function tap(page, cdp, x = 195, y = 600) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 3 }] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// The run has started and she has walked a metre: the distance, or a timeout.
async function runs(page) {
  const a = await until(page, async () => { const p = await probe(page); return p.panels[3] === false ? p : null; }, 30000, 'the run');
  return until(page, async () => {
    const b = await probe(page);
    const d = Math.hypot(b.player[0] - a.player[0], b.player[2] - a.player[2]);
    return d > 1 ? d : null;
  }, 30000, 'her walking');
}

test('the server sends the worker uncached and the manifest with its type', async () => {
  const sw = await fetch(base + 'sw.js');
  assert.equal(sw.headers.get('cache-control'), 'no-store');
  assert.match(await sw.text(), /const VERSION = '[0-9a-f]{16}'/);
  const manifest = await fetch(base + 'manifest.webmanifest');
  assert.equal(manifest.headers.get('content-type'), 'application/manifest+json');
  const m = await manifest.json();
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'portrait');
  for (const icon of m.icons) assert.equal((await fetch(base + icon.src)).headers.get('content-type'), 'image/png');
});

test('offline after one load, and a rebuild with a changed file takes over within a reload', async () => {
  const site = copySite('offline');
  tmp.push(site);
  const port = await freePort();
  let server = await serve(site, port);
  const url = `http://127.0.0.1:${port}/`;
  const context = await browser.newContext(phoneView);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await page.goto(url + '?seed=1&fixed=60');
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    await until(page, () => page.evaluate(() => !!navigator.serviceWorker.controller), 30000, 'the worker to take over');

    // Stopped, not set offline: Chromium's offline switch does not cut the worker's own fetches.
    await stop(server);
    await page.reload();
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    await levelPanel(page);
    const cdp = await context.newCDPSession(page);
    await tap(page, cdp);
    assert.ok(await runs(page) > 1, 'level 1 plays offline');

    // A rebuild: a changed script and page, a new version written by the build's own step.
    fs.appendFileSync(path.join(site, 'runway.js'), '\n// rebuilt\n');
    fs.writeFileSync(path.join(site, 'index.html'),
      fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<body>', '<body data-build="2">'));
    execFileSync(process.execPath, [path.join(root, 'web/app/build-app.mjs'), site]);
    server = await serve(site, port);
    await page.goto(url + '?level=1&fixed=60');
    await until(page, () => page.evaluate(() => document.body.dataset.build === '2'), 30000, 'the new page');
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    const script = await page.evaluate(() => fetch('runway.js').then((r) => r.text()));
    assert.ok(script.endsWith('// rebuilt\n'), 'the new script with the new page, no mix');
    assert.equal(await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('runway-runner-')).length), 1,
      'the old files are gone');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await stop(server);
  }
});

test('Chromium finds the page installable in a persistent profile, and not without the manifest link', async () => {
  const site = copySite('nolink');
  tmp.push(site);
  fs.writeFileSync(path.join(site, 'index.html'),
    fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<link rel="manifest" href="manifest.webmanifest">', ''));
  const port = await freePort();
  const bare = await serve(site, port);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'runway-profile-'));
  tmp.push(profile);
  const context = await chromium.launchPersistentContext(profile, { executablePath: findChromium(), headless: true, args: chromiumArgs });
  try {
    const errorsAt = async (url, settle) => {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
      const cdp = await context.newCDPSession(page);
      const ask = async () => (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors.map((e) => e.errorId);
      // An installable page is only reported so once the worker is in control and the icons are
      // fetched: ask until it settles.
      let errors = await ask();
      if (settle) await until(page, async () => (errors = await ask()).length === 0, 20000, 'installability').catch(() => {});
      await page.close();
      return errors;
    };
    assert.deepEqual(await errorsAt(base, true), []);
    assert.ok((await errorsAt(`http://127.0.0.1:${port}/`, false)).length > 0, 'without the manifest link it is not installable');
  } finally {
    await context.close();
    await stop(bare);
  }
});

// Stand-ins for the wake lock and full screen, which headless Chromium does not grant: they record
// what the page asks. The full-screen one moves and resizes the canvas, as a real one would.
function stubs({ fullscreen }) {
  window.asked = { fullscreen: 0, locks: 0, released: 0 };
  Object.defineProperty(navigator, 'wakeLock', { value: { request() {
    window.asked.locks++;
    const lock = new EventTarget();
    lock.release = () => { window.asked.released++; lock.dispatchEvent(new Event('release')); return Promise.resolve(); };
    return Promise.resolve(lock);
  } } });
  if (!fullscreen) {
    delete Element.prototype.requestFullscreen;
    delete Element.prototype.webkitRequestFullscreen;
    Object.defineProperty(Element.prototype, 'requestFullscreen', { value: undefined });
    return;
  }
  Element.prototype.requestFullscreen = function () { window.asked.fullscreen++; return Promise.resolve(); };
  let hidden = false;
  Object.defineProperty(document, 'hidden', { get: () => hidden });
  window.setHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
}

for (const fullscreen of [true, false]) {
  test(`first tap ${fullscreen ? 'with' : 'without (as on an iPhone)'} full screen: the run starts once, no drag, the screen stays on`, async () => {
    const context = await browser.newContext(phoneView);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.addInitScript(stubs, { fullscreen });
    // Level 2: without steering she meets its first obstacle only after 8 s of game time, long after
    // the checks.
    await page.goto(base + '?level=2&seed=2&fixed=60');
    await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
    await levelPanel(page);
    const cdp = await context.newCDPSession(page);
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 5 }] });

    await touch('touchStart', 195, 600);
    const start = await until(page, async () => { const p = await probe(page); return p.mouseDown ? p : null; }, 30000, 'the press');
    // The canvas changes size and place under the held finger, as full screen does coming in.
    await page.evaluate(() => { const f = document.getElementById('frame'); f.style.top = '-60px'; f.style.left = '30px'; });
    await page.waitForFunction(() => document.getElementById('canvas').width === 720, null, { timeout: 30000 }); // the game saw it
    // Back to where it went down (Chromium drops a move to the same place).
    for (const x of [197, 193, 195]) { await touch('touchMove', x, 600); await page.waitForTimeout(50); }
    await touch('touchEnd');
    const moved = await runs(page);
    const p = await probe(page);
    assert.ok(moved > 1, `the character runs (moved ${moved})`);
    assert.ok(Math.abs(p.playerLocal[0] - start.playerLocal[0]) < 0.05, `no steering from the resize: ${p.playerLocal[0]}`);
    const asked = await page.evaluate(() => window.asked);
    assert.equal(asked.fullscreen, fullscreen ? 1 : 0);
    assert.ok(asked.locks >= 1 && asked.released === 0, `the screen is kept on: ${JSON.stringify(asked)}`);
    await tap(page, cdp);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.asked.fullscreen), fullscreen ? 1 : 0, 'asked once only');
    if (fullscreen) {
      await page.evaluate(() => window.setHidden(true));
      await until(page, () => page.evaluate(() => window.asked.released === 1), 30000, 'the release when hidden');
      await page.evaluate(() => window.setHidden(false));
      await until(page, () => page.evaluate(() => window.asked.locks === 2), 30000, 'the lock again when shown');
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('reset progress on the level panel clears the progress, keeps the sound switches, and starts at level 1', async () => {
  const context = await browser.newContext(phoneView);
  const page = await context.newPage();
  await page.goto(base + '?fixed=60');
  await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
  await page.evaluate(() => {
    const set = (k, v) => localStorage.setItem('runway-runner.' + k, String(v));
    set('kacincilevel', 3); set('playerTrueLastLevel', 2); set('playerLastSpecialOrderLevel', 2); set('playerLoopCount', 1);
    set('heartTotal', 40); set('bestStars1', 3); set('bestStars12', 2); set('soundOn', 0); set('vibrationOn', 1);
  });
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
  assert.equal((await levelPanel(page)).levelText, 'LEVEL 3');
  await page.waitForSelector('#reset', { state: 'visible', timeout: 30000 });
  page.once('dialog', (d) => d.accept());
  await Promise.all([page.waitForEvent('load'), page.click('#reset')]);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
  assert.equal((await levelPanel(page)).levelText, 'LEVEL 1');
  const left = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('runway-runner.')).sort());
  assert.ok(left.includes('runway-runner.soundOn') && left.includes('runway-runner.vibrationOn'), left.join());
  for (const k of ['playerTrueLastLevel', 'playerLastSpecialOrderLevel', 'playerLoopCount', 'heartTotal', 'bestStars1', 'bestStars12'])
    assert.ok(!left.includes('runway-runner.' + k), `${k} is cleared`);
  // The reset link is for the panel before the run, not the run itself.
  await tap(page, await context.newCDPSession(page));
  await page.waitForSelector('#reset', { state: 'hidden', timeout: 30000 });
  await context.close();
});

test('a network address gets HTTPS with a certificate made on the spot, its keys private', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'runway-tls-'));
  tmp.push(dir);
  const tls = path.join(dir, 'tls');
  execFileSync(path.join(root, 'scripts/make-cert.sh'), ['127.0.0.1', tls]);
  for (const key of ['key.pem', 'ca.key']) assert.equal(fs.statSync(path.join(tls, key)).mode & 0o077, 0, `${key} is the user's only`);
  const port = await freePort();
  const server = await serve(built, port, ['--tls', tls]);
  try {
    assert.match(server.output(), /to trust it on the phone: open https:\/\/127\.0\.0\.1:\d+\/runway-runner-ca\.crt/);
    const ca = fs.readFileSync(path.join(tls, 'ca.crt'));
    const get = (p) => new Promise((resolve, reject) => https.get({ host: '127.0.0.1', port, path: p, ca }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, body }));
    }).on('error', reject));
    assert.equal((await get('/')).status, 200, 'the certificate verifies against the made-up authority');
    assert.equal((await get('/runway-runner-ca.crt')).body, ca.toString());
    assert.equal((await get('/key.pem')).status, 404);
  } finally {
    await stop(server);
  }
});
