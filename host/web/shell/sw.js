// The service worker: keeps the page, the program and its resources of one build, so that a later visit
// starts from what the phone holds. The build writes the version and the list of files in below; a new
// build is a new worker with a cache of its own, installed beside the old one while the old build runs,
// taking over once no page of the old build is open, and then deleting the old build's cache: a page
// runs one build's files, never a mix. The game's requests to the server and the page's client
// configuration are never answered from here.
"use strict";

const VERSION = "@VERSION@";
const FILES = [/* @FILES@ */];
const PREFIX = "slicespin-build-";
const CACHE = PREFIX + VERSION;
const KEPT = new Set(FILES.map((name) => new URL(name, self.registration.scope).href));
const PAGE = new URL("index.html", self.registration.scope).href;

self.addEventListener("install", (event) => {
    // The hashed files usually come from the browser's HTTP cache (they are immutable there).
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) =>
        Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET") {
        return;
    }
    const url = new URL(request.url);
    url.hash = "";
    let key = null;
    if (request.mode === "navigate" && url.href.startsWith(self.registration.scope) &&
        (url.pathname.endsWith("/") || url.pathname.endsWith("/index.html"))) {
        key = PAGE; // the page, whatever its query (?verbose=1)
    } else if (url.search === "" && KEPT.has(url.href)) {
        key = url.href;
    }
    if (key === null) {
        return; // the network, as without a worker
    }
    event.respondWith(caches.open(CACHE).then(async (cache) => {
        const kept = await cache.match(key);
        return kept || fetch(request);
    }));
});
