// SPDX-License-Identifier: Apache-2.0
// Keeps the app's files so that, after one visit, the page opens with the network off. Each
// file is answered from the cache at once and fetched again behind it, so the next visit has
// what the service sends now. The account API is never cached (logins fall back on the
// remembered one, as they do without a network on a desktop).
'use strict';
const CACHE = 'quorin-abc-v1';
const FILES = ['./', 'index.html', 'index.js', 'index.worker.js', 'index.wasm', 'index.data',
               'manifest.webmanifest', 'icons/64.png', 'icons/128.png', 'icons/256.png', 'icons/512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
    const fresh = fetch(request).then((response) => {
      if (response.ok) cache.put(key, response.clone());
      return response;
    });
    if (cached) {
      fresh.catch(() => {});
      event.waitUntil(fresh.then(() => {}, () => {}));
      return cached;
    }
    return fresh;
  }));
});
