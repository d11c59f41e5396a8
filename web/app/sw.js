// Keeps the page's files for offline play. The build writes VERSION from the files' contents and
// FILES from what it shipped; a changed build is a changed worker, which the browser fetches from
// the network on every start (the page registers it with updateViaCache 'none').
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'runway-runner-' + VERSION;

// The version the build would give these bytes: checked before a new set replaces the old one, so
// a set fetched in the middle of a deploy (an old script with new data) is never kept.
async function versionOf(bodies) {
  const parts = [];
  for (let i = 0; i < FILES.length; i++) parts.push(new TextEncoder().encode(FILES[i] + '\0'), new Uint8Array(bodies[i]));
  const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) { all.set(p, at); at += p.length; }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', all));
  return Array.from(digest.slice(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map((f) => fetch(f, { cache: 'no-store' })));
    if (responses.some((r) => !r.ok)) throw new Error('a file of the game is missing');
    const bodies = await Promise.all(responses.map((r) => r.clone().arrayBuffer()));
    if (await versionOf(bodies) !== VERSION) throw new Error('the files changed while they were fetched');
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((f, i) => cache.put(f, responses[i])));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('runway-runner-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // Page parameters such as ?level=3 are the same page; a navigation is always index.html.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(key, { ignoreSearch: true })) || fetch(request);
  })());
});
