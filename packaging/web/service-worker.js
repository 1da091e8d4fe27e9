// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for use without a network. stamp-worker.sh (run by scripts/web) writes in
// the build's files, each with the hash of its bytes, and a version made from them; every
// build has a cache of its own, named by that version, and is served from it alone.
//
// A new build's worker fetches the whole new build into a new cache while the old one still
// serves the open page, and waits: it takes over at the next start, when no page of the old
// build is open, so a page never mixes files of two builds. It then removes the old caches of
// its own copy of the site. Caches are named by the folder the worker serves as well as by the
// build, so that two copies of the site on one host (a release and a test build, say) each
// keep their own and never remove the other's.
// A file that cannot be fetched whole, or whose bytes are not the build's, fails the install:
// the worker is dropped and the site goes on as it would without one.
"use strict";

const version = "@VERSION@";
const files = @FILES@; // [name relative to this worker, "sha256-…"]
const site = new URL("./", self.location).href;
// Not "znakovit-…": a worker of an earlier build removes every cache named so.
const ownPrefix = "znakovit:" + site + "#";
const cacheName = ownPrefix + version;
const kept = new Set(files.map(([name]) => new URL(name, site).href));

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        await Promise.all(files.map(async ([name, integrity]) => {
            // Asked again of the server, which answers a browser holding the same bytes
            // (the first visit just fetched them) without sending them twice.
            const request = new Request(new URL(name, site), { cache: "no-cache", integrity });
            const response = await fetch(request);
            if (response.status !== 200)
                throw new Error(`${name}: ${response.status}`);
            // A host may answer a file from another address (index.html redirected to its
            // folder): the bytes, which the integrity check holds to the build's, are kept as
            // a plain answer of their own, for a browser takes no redirected answer as a page.
            await cache.put(new URL(name, site).href, response.redirected
                ? new Response(await response.blob(), { status: 200, headers: response.headers })
                : response);
        }));
    })().catch(async (error) => {
        await caches.delete(cacheName);
        throw error;
    }));
});

// The older caches of this copy: those named with its folder, and those of earlier builds,
// named "znakovit-VERSION" alone, that hold this copy's own page.
async function ownOlderCache(name) {
    if (name === cacheName)
        return false;
    if (name.startsWith(ownPrefix))
        return true;
    if (!/^znakovit-[0-9a-f]+$/.test(name))
        return false;
    return !!(await (await caches.open(name)).match(new URL("index.html", site).href));
}

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (await ownOlderCache(name))
                await caches.delete(name);
    })());
});

// The build's files come from its cache; the folder itself is its page. Anything else goes
// to the network as if there were no worker.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    const url = new URL(event.request.url);
    url.search = url.hash = "";
    const key = url.href === site ? new URL("index.html", site).href : url.href;
    if (!kept.has(key))
        return;
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        return (await cache.match(key)) || fetch(event.request);
    })());
});
