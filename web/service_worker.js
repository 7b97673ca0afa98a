// Keeps the page's files so that it opens and converts offline. Every request
// goes to the network first, so a published update is seen at once; the copy
// kept here answers only when the network cannot.
"use strict";

const cacheName = "vardle-page";
const pageFiles = [
  "./",
  "index.html",
  "app.js",
  "dom.js",
  "form.js",
  "history.js",
  "listing.js",
  "module_calls.js",
  "outcome.js",
  "overtype.js",
  "places.js",
  "result.js",
  "ruler.js",
  "sheet_text.js",
  "sheet_view.js",
  "text_box.js",
  "texts.js",
  "style.css",
  "vardle.js",
  "vardle.wasm",
  "template.txt",
  "favicon.svg",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(pageFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    fetch(event.request)
      .then((response) => {
        if (response.ok && new URL(event.request.url).origin === location.origin) {
          const kept = response.clone();
          caches.open(cacheName).then((cache) => cache.put(event.request, kept));
        }
        return response;
      })
      .catch(() =>
        caches
          .match(event.request, { ignoreSearch: true })
          .then((kept) => kept || Promise.reject(new Error("offline and not kept"))),
      ),
  );
});
