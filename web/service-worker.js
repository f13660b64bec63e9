// The game's service worker: it keeps the whole game (page, code, data package, manifest, icons,
// page texts, and the sounds the game fetches after its menu is up) in a cache named after the
// build's version, so the game starts without a network once it has been opened, sounds and all.
// web/finish-site.mjs writes the version and the file lists in at build time; the version is a
// hash of those files, so every build that changes one is a new version. The sounds are cached
// after the rest, so they never come before what a start needs.
//
// Updates: the browser fetches this file on each visit; a new version caches the new build in
// full, takes over at once (the page running the old build keeps running it and says that a new
// version is ready), and removes the old version's cache. A page opened after that starts the
// new build. The saved games live in IndexedDB, which this worker never touches.

const VERSION = "@VERSION@";
const FILES = "@FILES@";
const LATER_FILES = "@LATER_FILES@";
const CACHE_PREFIX = "tarnwick-";
const CACHE = CACHE_PREFIX + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Past the browser's HTTP cache, so the files cached are this build's.
      const requests = (files) => files.map((file) => new Request(file, { cache: "no-cache" }));
      await cache.addAll(requests(FILES));
      await cache.addAll(requests(LATER_FILES));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(CACHE_PREFIX) && name !== CACHE) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

// The game's own files come from the cache; anything else (or a file the cache lost) from the
// network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  if (url.pathname.endsWith("/")) {
    url.pathname += "index.html";
  }
  url.search = "";
  event.respondWith(
    (async () => {
      const cached = await (await caches.open(CACHE)).match(url.href);
      return cached ?? fetch(request);
    })(),
  );
});
