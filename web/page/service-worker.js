"use strict";
// Keeps the installed page working offline: its own files, kept at installation, served from
// there; each is fetched again in the background so that the next visit has the newest.
const CACHE = "tintomat-v1";
const FILES = ["./", "./index.html", "./style.css", "./page.js", "./tintomat-core.js",
               "./manifest.webmanifest", "./tintomat-256.png"];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
    self.skipWaiting();
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
                        .then((keys) => Promise.all(keys.filter((key) => key !== CACHE)
                                                        .map((key) => caches.delete(key))))
                        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || url.origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(CACHE).then((cache) =>
        cache.match(event.request, {ignoreSearch: true}).then((kept) => {
            const fresh = fetch(event.request).then((response) => {
                if (response.ok) {
                    cache.put(event.request, response.clone());
                }
                return response;
            });
            // The kept copy at once; the network only for what was never kept.
            return kept || fresh;
        })));
});
