// The window and the page draw the same picture of the same frame: level 1's proof run on game
// frames of 1/60 s, seed 1, at 270x480, in the window (build/runway under Xvfb, Mesa's llvmpipe)
// and in headless Chromium's WebGL2, compared pixel by pixel at the start screen, mid-run and at
// the finish. Both play the same frames exactly; what may differ is each rasteriser's rounding
// along edges, and the last bits of the game's sines and square roots (the page's C library is
// not the window's), so a few pixels may differ and none by a whole colour over a whole area.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFile, execSync } from 'node:child_process';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { siteHandler } from '../site-server.mjs';
import { readPng, writePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.RUNNER_WEB_SITE || path.join(root, 'build-web/site');
const runway = process.env.RUNNER_WINDOW || path.join(root, 'build/runway');
const patience = 180000; // about a stuck page, not speed: the frames are counted, not timed

// The tolerance: a pixel differs when a channel is off by more than `channel` of 255, and at
// most `share` of the pixels may differ.
const channel = 48, share = 0.005;
const width = 270, height = 480;
const moments = [
  { name: 'start', frames: 160 },   // the level panel and TAP TO START
  { name: 'run', frames: 560 },     // steering through the first gates
  { name: 'finish', frames: 1380 }, // the judges' scores
];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execSync(`command -v ${name}`, { encoding: 'utf8' }).trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM)');
}

let server, base, browser, work;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'runway-compare-'));
  server = http.createServer(siteHandler(site));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(), headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// The proof run is written for 1080x1920; the page scales it to its canvas, the window plays
// positions as given, so the window gets a copy at its own size.
function scaledScript() {
  const file = path.join(work, 'level1.txt');
  const lines = fs.readFileSync(path.join(root, 'assets/autoplay/level1.txt'), 'utf8').split('\n').map((line) => {
    const [frame, verb, x, y] = line.trim().split(/\s+/);
    if (verb !== 'down' && verb !== 'move') return line;
    return `${frame} ${verb} ${(Number(x) * width) / 1080} ${(Number(y) * height) / 1920}`;
  });
  fs.writeFileSync(file, lines.join('\n'));
  return file;
}

// Every moment's window in one X server (one Xvfb each would race for a display number).
async function windowShots() {
  const script = scaledScript();
  const runs = moments.map(({ name, frames }) => {
    const args = ['--size', `${width}x${height}`, '--msaa', '0', '--silent', '--input', script, '--dt', '0.016666668',
                  '--seed', '1', '--prefs', path.join(work, `prefs-${name}.json`), '--frames', String(frames),
                  '--screenshot', path.join(work, `window-${name}.png`)];
    for (const a of args) if (!/^[\w./-]+$/.test(a)) throw new Error(`unexpected character in ${a}`);
    return `"$0" ${args.join(' ')} & p${name}=$!`;
  });
  const waits = moments.map(({ name }) => `wait $p${name} || failed=1`);
  const shell = [...runs, 'failed=0', ...waits, 'exit $failed'].join('\n');
  if (!fs.existsSync(runway)) throw new Error(`no ${runway}: build the window first (scripts/test.sh does)`);
  const xvfb = path.join(root, 'tests', 'support', 'with-xvfb.sh'); // a display of its own
  await promisify(execFile)(xvfb, ['sh', '-c', shell, runway],
                            { timeout: patience });
  return Object.fromEntries(moments.map(({ name }) => [name, readPng(fs.readFileSync(path.join(work, `window-${name}.png`)))]));
}

// The page holds the frame it was asked for (?frames=N) and Chromium takes it; device pixel ratio
// 2 gives a 270x480 canvas without multisampling, as in the window.
async function pageShot({ frames }) {
  const context = await browser.newContext({ viewport: { width: width / 2, height: height / 2 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.goto(`${base}?autoplay&seed=1&speed=8&frames=${frames}`);
  await page.waitForFunction((n) => window.runnerProbe && window.runnerProbe().frame === n, frames,
                             { timeout: patience, polling: 100 });
  // The page's own buttons and notices over the canvas are not the game's picture.
  await page.addStyleTag({ content: '#reset, #notice { display: none !important; }' });
  // Two display frames later the held frame is surely the one on the screen.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shot = readPng(await page.locator('#canvas').screenshot({ type: 'png' }));
  const renderer = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  });
  await context.close();
  return { shot, renderer };
}

function compare(a, b) {
  let differing = 0, worst = 0;
  const diff = Buffer.alloc(a.rgba.length, 255);
  for (let i = 0; i < a.rgba.length; i += 4) {
    const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
                       Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
    worst = Math.max(worst, d);
    if (d > channel) differing++;
    diff[i] = diff[i + 1] = diff[i + 2] = 255 - Math.min(255, d * 4);
  }
  return { share: differing / (a.width * a.height), worst, diff: { width: a.width, height: a.height, rgba: diff } };
}

test('the window and the page draw the same start screen, run and finish', async () => {
  const [window, ...pages] = await Promise.all([windowShots(), ...moments.map(pageShot)]);
  console.log(`# page's WebGL renderer: ${pages[0].renderer}`);
  const kept = path.join(site, '..', 'window-vs-page');
  const failures = [];
  for (const [i, { name }] of moments.entries()) {
    const a = window[name], b = pages[i].shot;
    assert.deepEqual([b.width, b.height], [a.width, a.height], `${name}: the same size`);
    const { share: differing, worst, diff } = compare(a, b);
    console.log(`# ${name}: ${(100 * differing).toFixed(2)}% of pixels differ by more than ${channel}; most ${worst}`);
    // Left to look at: both pictures and where they differ (darker).
    fs.mkdirSync(kept, { recursive: true });
    fs.copyFileSync(path.join(work, `window-${name}.png`), path.join(kept, `${name}-window.png`));
    fs.writeFileSync(path.join(kept, `${name}-page.png`), writePng(b));
    fs.writeFileSync(path.join(kept, `${name}-diff.png`), writePng(diff));
    if (differing > share) failures.push(`${name}: ${(100 * differing).toFixed(2)}% of pixels differ`);
  }
  assert.deepEqual(failures, [], `at most ${100 * share}% may differ; the pictures are in ${kept}`);
});
