// The offline copy of the game: every file of the site is cached when this worker installs, and
// requests are answered from that cache first, so that a game added to the home screen starts
// without a network. scripts/web writes the build's version below; a new build installs a new
// cache and drops the old one.
"use strict";
const VERSION = "@TANKRANK_BUILD@";
const CACHE = "tankrank-" + VERSION;
const FILES = ["./", "index.html", "tankrank.js", "tankrank.wasm", "tankrank.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("tankrank-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
