// SPDX-License-Identifier: Apache-2.0
// Keeps the app's files so that, after one visit, the page opens with the network off. Each
// file is answered from the cache at once and fetched again behind it, so the next visit has
// what the service sends now. The account API is never cached (logins fall back on the
// remembered one, as they do without a network on a desktop).
'use strict';
const CACHE = 'quorin-abc-v1';
const FILES = ['./', 'index.html', 'index.js', 'index.worker.js', 'index.wasm', 'index.data',
               'manifest.webmanifest', 'icons/64.png', 'icons/128.png', 'icons/256.png', 'icons/512.png'];

// A file is kept as a body of its own bytes, not as the network's stream: on a disk with little
// room left (a gigabyte or two), Chromium refuses to keep a streamed body of more than about 10 MB
// (a "network error"), and index.data is larger; the same bytes in a body of their own are kept.
// The body is decoded by then, so the headers that describe the sent form go.
async function keep(cache, key, response) {
  const body = await response.arrayBuffer();
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  await cache.put(key, new Response(body, {status: response.status, statusText: response.statusText, headers}));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(async (file) => {
    const response = await fetch(file, {cache: 'no-cache'});
    if (!response.ok) throw new Error(file + ': ' + response.status);
    await keep(cache, file, response);
  }))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin || url.pathname.startsWith('/api/')) return;
  // The page's own address with its query (?drive, ?scene=...) is the same page.
  const key = url.pathname === '/' || url.pathname.endsWith('/index.html') ? './' : request;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const cached = await cache.match(key, {ignoreSearch: true});
    const fresh = fetch(request);
    event.waitUntil(fresh.then((response) => response.status === 200 && keep(cache, key, response.clone())).catch(() => {}));
    if (cached) return cached;
    return fresh;
  }));
});
