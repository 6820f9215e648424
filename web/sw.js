// Keeps a copy of the game, so that it starts without a network and from the home screen. The game
// is served from the copy at once; each start also asks the server whether the game changed, and a
// new build is taken whole, as one new copy, for the next start: a half-fetched build is never played.
'use strict';

const CACHE_PREFIX = 'ringer-';
const GAME_FILES = ['index.html', 'page.js', 'ringer.js', 'ringer.wasm', 'ringer.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

const gameUrl = (file) => new URL(file, self.registration.scope).href;

async function currentCache() {
  const names = (await caches.keys()).filter((name) => name.startsWith(CACHE_PREFIX)).sort();
  return names.length ? caches.open(names[names.length - 1]) : null;
}

// What tells one build of a file from another, as the server states it.
const stamp = (response) => ['etag', 'last-modified', 'content-length'].map((h) => response.headers.get(h)).join('|');

// Fetches every game file the server has; when any differs from the copy (or there is none), stores
// them all as a new copy and drops the older ones. A network failure leaves the copy as it was.
async function refresh() {
  const responses = await Promise.all(GAME_FILES.map((file) => fetch(gameUrl(file), { cache: 'no-cache' })));
  const old = await currentCache();
  let changed = !old;
  for (let i = 0; i < GAME_FILES.length && !changed; ++i) {
    const kept = await old.match(gameUrl(GAME_FILES[i]));
    changed = Boolean(kept) !== responses[i].ok || (kept && stamp(kept) !== stamp(responses[i]));
  }
  if (!changed) return;
  // Names sort by time, so the newest copy is the last.
  const name = CACHE_PREFIX + String(Date.now()).padStart(15, '0');
  const cache = await caches.open(name);
  await Promise.all(GAME_FILES.map((file, i) => (responses[i].ok ? cache.put(gameUrl(file), responses[i]) : null)));
  for (const other of await caches.keys()) {
    if (other.startsWith(CACHE_PREFIX) && other !== name) await caches.delete(other);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(refresh().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const path = url.origin + url.pathname;
  if (!path.startsWith(self.registration.scope)) return;
  // The page is one file whatever its query string says: the flags are the game's.
  const file = path.slice(self.registration.scope.length) || 'index.html';
  if (!GAME_FILES.includes(file)) return;
  const navigation = request.mode === 'navigate';
  event.respondWith((async () => {
    const cache = await currentCache();
    const kept = cache && (await cache.match(gameUrl(file)));
    return kept || fetch(request);
  })());
  if (navigation) event.waitUntil(refresh().catch(() => {}));
});
