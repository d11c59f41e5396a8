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
import { siteHandler } from '../site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.RUNNER_WEB_SITE || path.resolve(here, '../../build-web/site');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}

// Every run plays on fixed game frames (`fixed=60`), so what it reaches does not depend on how fast
// this machine draws. Waits are for a game state, with one generous limit that is not about speed:
// a busy machine gets there later, never elsewhere.
const patience = 180000;

let server, base, browser;

before(async () => {
  server = http.createServer(siteHandler(site)); // served as serve.mjs serves it
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'], // Playwright's own default
    // As on a phone: no sound before the page is touched.
    args: ['--autoplay-policy=user-gesture-required', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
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
  await started(page);
}

// The game is running, or the page's message says why not (then the test fails with it at once).
async function started(page) {
  await page.waitForFunction(() => document.body.dataset.ready === '1' ||
    getComputedStyle(document.getElementById('message')).display !== 'none', null, { timeout: patience });
  if (!await page.evaluate(() => document.body.dataset.ready === '1'))
    throw new Error('the game did not start: ' + await page.textContent('#message'));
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

async function probe(page) { return page.evaluate(() => window.runnerProbe()); }
async function until(page, what, timeout = patience) {
  const end = Date.now() + timeout;
  for (;;) {
    const p = await probe(page);
    if (what(p)) return p;
    if (Date.now() > end) throw new Error('timed out; last state ' + JSON.stringify(p));
    await page.waitForTimeout(100);
  }
}

test('the page loads, sizes the canvas by the capped pixel ratio and draws', async () => {
  const { context, page, logs } = await phone();
  await ready(page, '?seed=1&fixed=60');
  await until(page, (s) => s.frame >= 30);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [780, 1688], 'device pixel ratio 3 is capped at 2');
  assert.ok(await colours(page) > 8, 'the frame shows a scene');
  assert.equal(logs.filter((l) => l.startsWith('pageerror')).length, 0, logs.join('\n'));
  await context.close();
});

test('a lost WebGL context is restored and the game draws again', async () => {
  const { context, page } = await phone();
  await ready(page, '?fixed=60');
  await until(page, (s) => s.frame >= 10);
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    canvas.addEventListener('webglcontextlost', () => { window.contextWasLost = true; });
    window.loseExt = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseExt.loseContext();
  });
  await page.waitForFunction(() => window.contextWasLost === true, null, { timeout: patience });
  const lostAt = (await probe(page)).frame;
  await page.evaluate(() => window.loseExt.restoreContext());
  await until(page, (s) => s.frame >= lostAt + 10); // frames run again only once it is restored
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
  await page.waitForSelector('#message', { state: 'visible', timeout: patience });
  assert.match(await page.textContent('#message'), /WebGL 2/);
  await context.close();
});

// Records every line the notice shows, so a test sees a notice that has already gone again.
function watchNotices(page) {
  return page.addInitScript(() => {
    window.noticesShown = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => {
        for (const c of changes) for (const n of c.addedNodes) window.noticesShown.push(n.textContent);
      }).observe(document.getElementById('notice'), { childList: true });
    });
  });
}
async function noticesShown(page) { return page.evaluate(() => window.noticesShown); }

test('where localStorage throws, the page says once that progress will not be kept', async () => {
  const { context, page } = await phone();
  await page.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', { get() { throw new Error('denied'); } });
  });
  await watchNotices(page);
  await ready(page, '?fixed=60');
  await until(page, (s) => s.scene === 1); // the level is loaded: its stored value was asked for
  const shown = await noticesShown(page);
  assert.equal(shown.length, 1, shown.join('\n'));
  assert.match(shown[0], /Progress will not be kept/);
  await context.close();
});

test('a bad page parameter shows a short notice and the game starts normally', async () => {
  // Each page plays on its own; together they take the time of one.
  const cases = [
    { query: '?autoplay&level=99999', notice: /level=99999/ },
    { query: '?autoplay&level=-1', notice: /level=-1/ },
    { query: '?level=0', notice: /level=0/ },
    { query: '?level=4294967299', notice: /level=4294967299/ }, // no wrapping round to level 3
    { query: '?bot&speed=fast', notice: /speed=fast/ },
    { query: '?level=2', scene: 2 }, // a good one is taken, without a word
  ];
  await Promise.all(cases.map(async ({ query, notice, scene = 1 }) => {
    const { context, page, logs } = await phone({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
    await watchNotices(page);
    await ready(page, query + '&fixed=60');
    const p = await until(page, (s) => s.scene !== 0 && s.panels && s.panels[2]);
    assert.equal(p.scene, scene, query);
    assert.equal(p.levelText, `LEVEL ${scene}`, query);
    const shown = await noticesShown(page);
    if (notice) {
      assert.equal(shown.length, 1, `${query}: ${shown.join(' | ')}`);
      assert.match(shown[0], notice);
    } else {
      assert.deepEqual(shown, [], query);
    }
    assert.equal(logs.filter((l) => l.startsWith('pageerror')).length, 0, logs.join('\n'));
    await context.close();
  }));
});

test('in landscape the page asks to turn the phone', async () => {
  const { context, page } = await phone({ viewport: { width: 844, height: 390 } });
  await ready(page);
  assert.equal(await page.isVisible('#turn'), true);
  await context.close();
});

test('level 1 shows its panel, a tap starts the run and a drag steers, with no console error', async () => {
  const { context, page, logs } = await phone({ deviceScaleFactor: 2 });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await ready(page, '?seed=3&fixed=60');
  // The level's panels come up in the frames after it loads; a busy machine may probe between.
  let p = await until(page, (s) => s.scene === 1 && s.panels && s.panels[2] && s.panels[3]);
  assert.equal(p.levelText, 'LEVEL 1');
  assert.equal(p.panels[2], true, 'level panel');
  assert.equal(p.panels[3], true, 'tap-to-start panel');
  assert.equal(p.mouseDown, false);
  await page.screenshot({ path: path.join(site, '..', 'browser-level1.png') });

  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 7 }] });
  await touch('touchStart', 195, 600);
  p = await until(page, (s) => s.mouseDown === true);
  const start = p.player;
  const startLocal = p.playerLocal[0];
  for (let i = 1; i <= 10; i++) { await touch('touchMove', 195 + i * 8, 600); await page.waitForTimeout(30); }
  p = await until(page, (s) => Math.abs(s.playerLocal[0] - startLocal) > 0.3);
  await touch('touchEnd');
  const moved = (s) => Math.hypot(s.player[0] - start[0], s.player[2] - start[2]);
  p = await until(page, (s) => moved(s) > 1); // the character runs
  assert.equal(p.panels[3], false, 'the tap-to-start panel is gone');
  assert.deepEqual(errors, [], errors.join('\n'));
  assert.equal(logs.filter((l) => l.startsWith('pageerror')).length, 0);
  await context.close();
});

test('the autoplay reaches the next-level panel and a reload resumes at level 2', async () => {
  const { context, page } = await phone({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
  await ready(page, '?autoplay&speed=8&seed=1'); // a proof run always plays on frames of 1/60 s
  await until(page, (s) => s.nextPanelRequested === true);
  await until(page, (s) => s.scene === 2);
  assert.equal(await page.evaluate(() => localStorage.getItem('runway-runner.kacincilevel')), '2');
  await page.goto(base);
  await started(page);
  const p = await until(page, (s) => s.scene !== 0 && s.panels && s.panels[2]);
  assert.equal(p.scene, 2, 'continues at the reached level');
  assert.equal(p.levelText, 'LEVEL 2');
  await context.close();
});

test('the bot plays level 1 by touch to full marks and moves on to level 2', async () => {
  const { context, page } = await phone({ viewport: { width: 270, height: 585 }, deviceScaleFactor: 1 });
  await ready(page, '?bot&fixed=60&speed=8&seed=1');
  const p = await until(page, (s) => s.nextPanelRequested === true);
  assert.deepEqual(p.scores, ['10', '10', '10']);
  await until(page, (s) => s.scene === 2);
  assert.equal(await page.evaluate(() => localStorage.getItem('runway-runner.kacincilevel')), '2');
  await context.close();
});

// Records every navigator.vibrate call and every AudioContext the page makes.
function listenForFeedback(page, store = {}) {
  return page.addInitScript((preset) => {
    for (const [k, v] of Object.entries(preset)) localStorage.setItem(k, v);
    window.buzzes = [];
    Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (p) => { window.buzzes.push(p); return true; } });
    const Original = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = class extends Original {
      constructor(...a) { super(...a); window.audioContexts.push(this); }
    };
    // Who resumes the sound, and when: only a touch may start it.
    window.touched = false;
    window.resumesBeforeTouch = 0;
    document.addEventListener('touchstart', () => { window.touched = true; }, { capture: true });
    const resume = Original.prototype.resume;
    Original.prototype.resume = function () {
      if (!window.touched) window.resumesBeforeTouch++;
      return resume.call(this);
    };
  }, store);
}
const audioStates = (page) => page.evaluate(() => window.audioContexts.map((c) => c.state));

test('a proof run buzzes at its gates and its perfect finish; sound starts only with the first touch', async () => {
  const { context, page } = await phone({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
  await listenForFeedback(page);
  await ready(page, '?autoplay&speed=16&seed=1');
  await until(page, (s) => s.nextPanelRequested === true);
  const buzzes = await page.evaluate(() => window.buzzes);
  // Four gates (a short pulse each), no saw touched, then the pattern of a perfect look.
  assert.deepEqual(buzzes, [[25], [25], [25], [25], [60, 50, 60, 50, 180]]);
  // This Chromium does not hold Web Audio back without a gesture (phones do): what the page
  // itself must do is never resume it before a touch.
  const before = await audioStates(page);
  assert.equal(before.length, 1, 'one AudioContext');
  assert.equal(await page.evaluate(() => window.resumesBeforeTouch), 0, 'a whole scripted run, and no resume yet');
  console.log(`# AudioContext before the first touch: ${before[0]}`);

  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 20, y: 20, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => window.audioContexts[0].state === 'running', null, { timeout: patience });
  await context.close();
});

test('with the vibration switch off a proof run never buzzes', async () => {
  const { context, page } = await phone({ viewport: { width: 270, height: 480 }, deviceScaleFactor: 1 });
  await listenForFeedback(page, { 'runway-runner.vibrationOn': '0' });
  await ready(page, '?autoplay&speed=16&seed=1');
  await until(page, (s) => s.nextPanelRequested === true);
  assert.deepEqual(await page.evaluate(() => window.buzzes), []);
  await context.close();
});

test('size and start-up time of the page', async () => {
  const sizes = {};
  for (const f of ['runway.wasm', 'runway.js', 'runway.data', 'index.html', 'sw.js', 'manifest.webmanifest']) {
    const raw = fs.readFileSync(path.join(site, f));
    sizes[f] = { raw: raw.length, gzip: (await import('node:zlib')).gzipSync(raw, { level: 9 }).length };
  }
  const total = Object.values(sizes).reduce((a, s) => a + s.gzip, 0);
  const { context, page } = await phone();
  await ready(page);
  await page.waitForFunction(() => window.runnerFirstFrame !== undefined, null, { timeout: patience });
  const firstFrame = await page.evaluate(() => window.runnerFirstFrame);
  console.log(`# sizes ${JSON.stringify(sizes)} gzip total ${total} bytes; first frame after ${Math.round(firstFrame)} ms`);
  fs.writeFileSync(path.join(site, '..', 'web-report.json'), JSON.stringify({ sizes, gzipTotal: total, firstFrameMs: firstFrame }, null, 1));
  await context.close();
});
