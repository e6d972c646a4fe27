// Bubble Wash plays without a network once it has loaded: this worker keeps one build's
// files in one cache, named after the build. A new build is fetched in the background into
// its own cache; it takes over only when no page of the old one is open (or when the page
// asks, before the game has started), so a child never gets new files in mid-play. Caches
// of older builds are removed when the new one takes over.
'use strict';
const BUILD = /*BW_CACHE*/null;  // { version, files }, written by the build
const PREFIX = 'bubblewash-';
const CACHE = PREFIX + BUILD.version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // The program's files are named after their content, so the copy the page has just
    // loaded (the browser's own cache) is the right one; the rest come straight from the
    // server, so a stale copy cannot slip into a new build.
    const named = /^bubblewash\.[0-9a-f]{12}\.(js|wasm|data)$/;
    await cache.addAll(BUILD.files.map((f) => new Request(f, { cache: named.test(f) ? 'default' : 'reload' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page, before its game starts, may ask a waiting build to take over at once.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  const url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Any address of the page (?scene=...) is the page.
    const hit = req.mode === 'navigate' ? await cache.match('./') : await cache.match(req);
    if (hit) return hit;
    return fetch(req);
  })());
});
