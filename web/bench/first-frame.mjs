// Measures how long the page takes to its first drawn frame, beside an empty WebGL2 page (a canvas,
// a context, one clear in one animation frame) measured the same way in the same run, so what is
// left is our own part. Not a test: it asserts nothing and prints a table.
//
//   node web/bench/first-frame.mjs [--rounds N] [--site DIR] [--before DIR] [--json FILE]
//
// --before DIR measures another build (say, main's) in the same rounds, to compare a change.
// Each round loads every page, in rotating order: cold (a new browser with an empty profile,
// its first page), fresh (a new tab with its own empty cache in a browser that has run before, as
// the browser test loads it) and warm (the page loaded again in the same tab, files in the
// cache). The same headless Chromium and phone viewport as the browser test.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { execSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { siteHandler } from '../site-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}
const rounds = Math.max(1, Number.parseInt(option('--rounds', '10'), 10) || 10);
const site = path.resolve(option('--site', process.env.RUNNER_WEB_SITE || path.resolve(here, '../../build-web/site')));
const jsonOut = option('--json', '');
const before = option('--before', '');
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`first-frame: no built page in ${site} (run scripts/build-web.sh)`);
  process.exit(2);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}
const launchOptions = {
  executablePath: findChromium(),
  headless: true,
  ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  args: ['--autoplay-policy=user-gesture-required', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
};
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The empty page: the canvas sized and the context made as our page makes them, then one clear.
const emptyPage = `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; } canvas { display: block; width: 100%; height: 100%; }</style>
</head><body><canvas id="canvas"></canvas><script>
var canvas = document.getElementById('canvas'), box = canvas.getBoundingClientRect();
var ratio = Math.min(window.devicePixelRatio || 1, 2);
canvas.width = Math.max(1, Math.round(box.width * ratio));
canvas.height = Math.max(1, Math.round(box.height * ratio));
var gl = canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: window.devicePixelRatio < 1.5,
  premultipliedAlpha: true, preserveDrawingBuffer: false });
performance.mark('runway:context');
requestAnimationFrame(function () {
  gl.clearColor(0.3, 0.5, 0.8, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  window.runnerFirstFrame = performance.now();
});
</script></body></html>`;

// Two origins, so neither page's cache or service worker meets the other.
async function serve(handler) {
  const server = http.createServer(handler);
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}
const servers = { ours: await serve(siteHandler(site)) };
if (before) servers.before = await serve(siteHandler(path.resolve(before)));
servers.empty = await serve((req, res) => {
  res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-cache' });
  res.end(emptyPage);
});
const names = Object.keys(servers);
// Round i starts at page i: each page goes first as often as the others.
const order = (i) => names.map((_, k) => names[(i + k) % names.length]);

// Both pages set window.runnerFirstFrame at the end of the animation frame that drew first; the
// next animation frame's start is when the browser has taken that frame ("shown"). Waited for
// through a promise: Playwright's waitForFunction would inject its helpers into the page while
// it starts, on the same thread.
function watchFirstFrame() {
  let value, shown;
  window.runnerShownPromise = new Promise((resolve) => { shown = resolve; });
  Object.defineProperty(window, 'runnerFirstFrame', {
    configurable: true,
    get: () => value,
    set: (v) => {
      value = v;
      requestAnimationFrame(() => { window.runnerShown = performance.now(); shown(); });
    },
  });
}

// The page's own marks ("runway:...") and the downloads, in ms after the navigation started.
async function timings(page) {
  return page.evaluate(async () => {
    await window.runnerShownPromise;
    const t = { firstFrame: window.runnerFirstFrame, shown: window.runnerShown };
    const nav = performance.getEntriesByType('navigation')[0];
    if (nav) t.html = nav.responseEnd;
    for (const r of performance.getEntriesByType('resource')) {
      const name = new URL(r.name).pathname.slice(1);
      if (/^runway\.(js|wasm|data)$/.test(name)) t[name] = r.responseEnd;
    }
    for (const m of performance.getEntriesByType('mark'))
      if (m.name.startsWith('runway:') && !(m.name.slice(7) in t)) t[m.name.slice(7)] = m.startTime;
    return t;
  });
}

async function newTab(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(watchFirstFrame);
  page.on('pageerror', (e) => console.error('pageerror: ' + e.message));
  return { context, page };
}

async function cold(url) {
  const browser = await chromium.launch(launchOptions);
  try {
    const { page } = await newTab(browser);
    await page.goto(url);
    return await timings(page);
  } finally {
    await browser.close();
  }
}

const kinds = {
  cold: 'cold: a new browser, its first page',
  fresh: 'fresh: a new tab (own cache, empty) in a browser that has shown pages, as the browser test loads it',
  warm: 'warm: loaded again in the same tab',
};
const samples = {};
for (const kind of Object.keys(kinds)) {
  samples[kind] = {};
  for (const n of names) samples[kind][n] = [];
}
const started = Date.now();
const load = () => os.loadavg().map((l) => l.toFixed(2)).join(' ');
console.log(`first-frame: ${rounds} rounds of ${names.join(', ')}; load ${load()}, ${os.cpus().length} cores`);

// Cold: a new browser for every page of every round.
for (let i = 0; i < rounds; i++)
  for (const n of order(i)) samples.cold[n].push(await cold(servers[n].url));

// Fresh: one browser (its GPU side up), a new tab with an empty cache for every page of every round.
{
  const browser = await chromium.launch(launchOptions);
  const once = async (n) => {
    const { context, page } = await newTab(browser);
    await page.goto(servers[n].url);
    const t = await timings(page);
    await context.close();
    return t;
  };
  for (const n of names) await once(n);
  for (let i = 0; i < rounds; i++)
    for (const n of order(i)) samples.fresh[n].push(await once(n));
  await browser.close();
}

// Warm: one browser, a tab per page, loaded once; then each round loads every page again in its
// tab (files from the browser's cache). Between loads a tab shows a blank page, so our game's
// frames never compete with another page's start.
{
  const browser = await chromium.launch(launchOptions);
  const tabs = {};
  for (const n of names) tabs[n] = await newTab(browser);
  const again = async (n) => {
    const { page } = tabs[n];
    await page.goto(servers[n].url);
    const t = await timings(page);
    await page.goto('about:blank');
    return t;
  };
  for (const n of names) await again(n);
  for (let i = 0; i < rounds; i++)
    for (const n of order(i)) samples.warm[n].push(await again(n));
  await browser.close();
}
for (const n of names) servers[n].server.close();

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b), m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const ms = (x) => (x === undefined || Number.isNaN(x) ? '    -' : x.toFixed(0).padStart(5));
const spread = (xs) => `${ms(median(xs))}  (${ms(Math.min(...xs)).trim()}-${ms(Math.max(...xs)).trim()})`;

// The steps of a start with what they mean; marks of other names are listed by their name.
const labels = {
  html: 'page downloaded', gpu: 'page made the context', context: 'game has its context', 'runway.js': 'script downloaded', script: 'script ran',
  'runway.wasm': 'code downloaded', wasm: 'code compiled and instantiated', 'runway.data': 'data downloaded',
  runtime: 'data in files, runtime ready', main: 'main started', scene: 'first scene loaded',
  graphics: 'font and shaders ready', firstFrame: 'first frame drawn', shown: 'next frame started',
};
const result = { rounds, loadavg: os.loadavg(), seconds: (Date.now() - started) / 1000, samples };
for (const kind of Object.keys(kinds)) {
  const k = samples[kind];
  const first = (n) => k[n].map((s) => s.firstFrame);
  console.log(`\n${kinds[kind]}  (median, min-max, ms)`);
  result[kind] = {};
  for (const n of names) {
    console.log(`  first frame, ${n.padEnd(10)} ${spread(first(n))}   next frame ${ms(median(k[n].map((s) => s.shown))).trim()}`);
    result[kind][n] = median(first(n));
  }
  for (const n of names.filter((x) => x !== 'empty')) {
    // Our part, round by round: what our page takes beyond the empty page loaded beside it.
    const part = k[n].map((s, i) => s.firstFrame - k.empty[i].firstFrame);
    console.log(`  our part, ${n.padEnd(13)} ${spread(part)}   (${n} - empty)`);
    result[kind][n + 'Part'] = median(part);
  }
  const shown = [...names.filter((x) => x !== 'empty'), 'empty'];
  console.log(`  step by step, median time reached: ${shown.join(' / ')}`);
  const keys = [...new Set(shown.flatMap((n) => k[n].flatMap((s) => Object.keys(s))))];
  const at = (n, key) => {
    const xs = k[n].map((s) => s[key]).filter((x) => x !== undefined);
    return xs.length ? median(xs) : undefined;
  };
  keys.sort((a, b) => (at(shown[0], a) ?? at(shown.at(-1), a)) - (at(shown[0], b) ?? at(shown.at(-1), b)));
  for (const key of keys) console.log(`    ${(labels[key] || key).padEnd(32)} ${shown.map((n) => ms(at(n, key))).join(' ')}`);
}
console.log(`\n${result.seconds.toFixed(0)} s; load now ${load()}`);
if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(result, null, 1));
