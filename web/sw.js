// Keeps a copy of the game, so that it starts without a network and from the home screen. The game
// is served from the copy at once; each start then asks the server whether the game changed, and a new
// build is fetched whole into a new copy, which the next start plays: a page never mixes two builds,
// and a half-fetched build is never played.
'use strict';

const COPY_PREFIX = 'ringer-build-';
const PLAYING = 'ringer-playing';
const GAME_FILES = ['index.html', 'page.js', 'ringer.js', 'ringer.wasm', 'ringer.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

const gameUrl = (file) => new URL(file, self.registration.scope).href;
// Put into a copy after all its files: a copy without it was cut short.
const COMPLETE = gameUrl('.ringer-complete');
// The name of the copy that pages are served from, in a cache of its own.
const PLAYING_KEY = gameUrl('.ringer-playing');

async function copies() {
  return (await caches.keys()).filter((name) => name.startsWith(COPY_PREFIX)).sort();
}

async function newestComplete() {
  for (const name of (await copies()).reverse()) {
    if (await (await caches.open(name)).match(COMPLETE)) return name;
  }
  return null;
}

async function playing() {
  const kept = await (await caches.open(PLAYING)).match(PLAYING_KEY);
  return kept ? kept.text() : null;
}

// Pages are served from NAME from now on; older copies go (a newer one may be being fetched).
async function play(name) {
  await (await caches.open(PLAYING)).put(PLAYING_KEY, new Response(name));
  for (const other of await copies()) {
    if (other < name) await caches.delete(other);
  }
}

// What tells one build of a file from another, as the server states it.
const stamp = (response) => ['etag', 'last-modified', 'content-length'].map((h) => response.headers.get(h)).join('|');

// Fetches every game file the server has; when any differs from the newest copy (or there is none),
// stores them all as a new copy. A network failure leaves the copies as they were.
async function refresh() {
  const responses = await Promise.all(GAME_FILES.map((file) => fetch(gameUrl(file), { cache: 'no-cache' })));
  const newest = await newestComplete();
  const old = newest && (await caches.open(newest));
  let changed = !old;
  for (let i = 0; i < GAME_FILES.length && !changed; ++i) {
    const kept = await old.match(gameUrl(GAME_FILES[i]));
    changed = Boolean(kept) !== responses[i].ok || (kept && stamp(kept) !== stamp(responses[i]));
  }
  if (!changed) return;
  // Names sort by time, so the newest copy is the last.
  const copy = await caches.open(COPY_PREFIX + String(Date.now()).padStart(15, '0'));
  await Promise.all(GAME_FILES.map((file, i) => (responses[i].ok ? copy.put(gameUrl(file), responses[i]) : null)));
  await copy.put(COMPLETE, new Response(''));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    await refresh();
    await play(await newestComplete());
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

async function served(file, request) {
  const name = await playing();
  const kept = name && (await (await caches.open(name)).match(gameUrl(file)));
  return kept || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const path = url.origin + url.pathname;
  if (!path.startsWith(self.registration.scope)) return;
  // The page is one file whatever its query string says: the flags are the game's.
  const file = path.slice(self.registration.scope.length) || 'index.html';
  if (!GAME_FILES.includes(file)) return;
  if (request.mode !== 'navigate') {
    event.respondWith(served(file, request));
    return;
  }
  // A start plays the newest whole copy, then looks for a newer build for the next start.
  const response = (async () => {
    const newest = await newestComplete();
    if (newest && newest !== (await playing())) await play(newest);
    return served(file, request);
  })();
  event.respondWith(response);
  event.waitUntil(response.then(refresh).catch(() => {}));
});
