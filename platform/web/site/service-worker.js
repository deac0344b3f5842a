// Keeps one whole build of the page for playing offline. The build fills in
// BUILD: its version and every file of it. Installing fetches them all into
// a cache of that version, so a cache holds a complete build or nothing; the
// files' names carry their hashes, so whatever a page asks for is the same
// in any cache. A page opened online gets the newest index.html from the
// server, and so the newest build at every fresh start; offline, or when the
// server does not answer in time, the cached one. A running game is never
// touched: it has all its files in memory, and nothing here reloads a page.
'use strict';

const BUILD = null;
const CACHE = `marrowdeep-${BUILD.version}`;
const NAVIGATION_TIMEOUT_MS = 4000;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // index.html past the browser's cache: it must be this build's.
    await cache.addAll(BUILD.files.map((name) => new Request(name, { cache: name === './' ? 'no-cache' : 'default' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('marrowdeep-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function page(request) {
  const cached = () => caches.open(CACHE).then((cache) => cache.match('./'));
  try {
    const response = await Promise.race([
      fetch(request),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('no answer')), NAVIGATION_TIMEOUT_MS)),
    ]);
    if (response.ok) return response;
    return (await cached()) || response;
  } catch (error) {
    const response = await cached();
    if (response) return response;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  // build.json is how a page asks what the server has now.
  if (new URL(request.url).pathname.endsWith('/build.json')) return;
  event.respondWith(caches.match(request).then((response) => response || fetch(request)));
});
