// Browser test of the WebAssembly build: the page in the system's Chromium, as a phone would
// show it (touch, portrait, device pixel ratio 3), served from localhost.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.RUNNER_WEB_SITE || path.resolve(here, '../../build-web/site');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}

let server, base, browser;

before(async () => {
  server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    const file = path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(site) || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function phone(options = {}) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, ...options,
  });
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  return { context, page, logs };
}

async function ready(page, query = '') {
  await page.goto(base + query);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 60000 });
}

// Distinct colours in a screenshot: a drawn frame has many, a blank canvas one or two.
async function colours(page) {
  const shot = (await page.locator('#canvas').screenshot({ type: 'png' })).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const probe = document.createElement('canvas');
    probe.width = 64; probe.height = 64;
    const g = probe.getContext('2d');
    g.drawImage(img, 0, 0, 64, 64);
    const d = g.getImageData(0, 0, 64, 64).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    return seen.size;
  }, shot);
}

test('the page loads, sizes the canvas by the capped pixel ratio and draws', async () => {
  const { context, page, logs } = await phone();
  await ready(page, '?seed=1');
  await page.waitForTimeout(1500);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [780, 1688], 'device pixel ratio 3 is capped at 2');
  assert.ok(await colours(page) > 8, 'the frame shows a scene');
  assert.equal(logs.filter((l) => l.startsWith('pageerror')).length, 0, logs.join('\n'));
  await context.close();
});

test('a lost WebGL context is restored and the game draws again', async () => {
  const { context, page } = await phone();
  await ready(page);
  await page.waitForTimeout(1000);
  await page.evaluate(() => {
    const ext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseExt = ext;
    ext.loseContext();
  });
  await page.waitForTimeout(500);
  await page.evaluate(() => window.loseExt.restoreContext());
  await page.waitForTimeout(1500);
  assert.ok(await colours(page) > 8, 'drawn again after the restore');
  await context.close();
});

test('without WebGL2 the page says so plainly', async () => {
  const { context, page } = await phone();
  await page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  await page.goto(base);
  await page.waitForSelector('#message', { state: 'visible', timeout: 20000 });
  assert.match(await page.textContent('#message'), /WebGL 2/);
  await context.close();
});

test('where localStorage throws, the page says once that progress will not be kept', async () => {
  const { context, page } = await phone();
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', { get() { throw new Error('denied'); } });
  });
  await ready(page);
  await page.waitForTimeout(3500);
  await page.waitForSelector('#notice', { state: 'visible', timeout: 5000 });
  assert.match(await page.textContent('#notice'), /Progress will not be kept/);
  await context.close();
});

test('in landscape the page asks to turn the phone', async () => {
  const { context, page } = await phone({ viewport: { width: 844, height: 390 } });
  await ready(page);
  assert.equal(await page.isVisible('#turn'), true);
  await context.close();
});
