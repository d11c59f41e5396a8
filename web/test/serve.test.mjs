// The site server answers every address and serves nothing outside the site: a malformed
// escape gets 400 and the server keeps going, and no "..", encoded or not, leads out.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { siteHandler } from '../site-server.mjs';

let dir, server, port;

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'site-server-'));
  fs.mkdirSync(path.join(dir, 'site', 'sub'), { recursive: true });
  fs.mkdirSync(path.join(dir, 'site-other'));
  fs.writeFileSync(path.join(dir, 'site', 'index.html'), 'the page');
  fs.writeFileSync(path.join(dir, 'site', 'runway.js'), 'the code');
  fs.writeFileSync(path.join(dir, 'secret.txt'), 'SECRET');
  fs.writeFileSync(path.join(dir, 'site-other', 'x.txt'), 'SECRET');
  fs.symlinkSync(path.join(dir, 'secret.txt'), path.join(dir, 'site', 'link.txt'));
  server = http.createServer(siteHandler(path.join(dir, 'site')));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  port = server.address().port;
});

after(() => {
  server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// The address goes out exactly as written: no client-side normalising of ".." or escapes.
function get(address, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: address, method }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('the site is served', async () => {
  assert.deepEqual(await get('/'), { status: 200, type: 'text/html; charset=utf-8', body: 'the page' });
  assert.deepEqual(await get('/runway.js?v=2'), { status: 200, type: 'text/javascript', body: 'the code' });
  assert.equal((await get('/missing.js')).status, 404);
  assert.equal((await get('/sub')).status, 404, 'a folder is not a file');
  assert.equal((await get('/', 'POST')).status, 405);
});

test('a malformed address gets 400 and the server keeps serving', async () => {
  for (const address of ['/%E0%A4%A', '/%', '/%zz', '/a%00.html']) {
    assert.equal((await get(address)).status, 400, address);
    assert.equal((await get('/')).body, 'the page', `still serving after ${address}`);
  }
});

test('no path leads outside the site', async () => {
  const outside = ['/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E%2Fsecret.txt', '/..%2fsecret.txt',
    '/sub/..%2f..%2fsecret.txt', '/..%5csecret.txt', '/..%2fsite-other%2fx.txt', '/link.txt'];
  for (const address of outside) {
    const r = await get(address);
    assert.ok(r.status === 403 || r.status === 404, `${address}: ${r.status}`);
    assert.doesNotMatch(r.body, /SECRET/, address);
  }
});
