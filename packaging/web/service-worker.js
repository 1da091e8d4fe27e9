// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for use without a network. stamp-worker.sh (run by scripts/web) writes in
// the build's files, each with the hash of its bytes, and a version made from them; every
// build has a cache of its own, named by that version.
//
// Every file but the page, its manifest and this worker is named by its contents
// (faces-<12 hex>.css): a name is the same bytes in every build, so a page can only ever get
// the files of the build that named them, whichever cache or server answers. A new build's
// worker fetches the whole new build into a new cache while the old one still serves, then
// takes charge at once: the next load or reload of any tab is the new build, and a tab still
// showing the old one finds its files in the old build's cache, which is kept until the build
// after. Caches are named by the folder the worker serves as well as by the build, so that two
// copies of the site on one host (a release and a test build, say) keep their own.
// A file that cannot be fetched whole, or whose bytes are not the build's, fails the install:
// the worker is dropped and the old one (or none) goes on.
"use strict";

const version = "@VERSION@";
const files = @FILES@; // [name relative to this worker, "sha256-…"]
const site = new URL("./", self.location).href;
const page = new URL("index.html", site).href;
// Not "znakovit-…": a worker of an earlier build removes every cache named so.
const ownPrefix = "znakovit:" + site + "#";
const cacheName = ownPrefix + version;
const kept = new Set(files.map(([name]) => new URL(name, site).href));
const named = (url) => url.startsWith(site) && /-[0-9a-f]{12}\.[a-z0-9]+$/.test(url);

self.addEventListener("install", (event) => {
    // Where the browser can route without this worker (Chromium), the page and the named
    // files come straight from the caches, and nothing waits for the worker to start: the
    // page from this build's cache, a named file from whichever cache holds it (the network
    // where none does).
    let routed = Promise.resolve();
    if (event.addRoutes) {
        const path = new URL(site).pathname.replace(/[\\:*?+(){}]/g, "\\$&");
        const rule = (pathname, source, mode) => ({ source, condition: Object.assign(
            { urlPattern: new URLPattern({ pathname }) }, mode && { requestMode: mode }) });
        try {
            routed = event.addRoutes([rule(path, { cacheName }, "navigate"),
                rule(path + "index.html", { cacheName }, "navigate"),
                rule(path + "*-*.*", "cache")]).catch(() => {});
        } catch {
            // Rules this browser does not take: the worker answers all.
        }
    }
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        await Promise.all(files.map(async ([name, integrity]) => {
            const url = new URL(name, site).href;
            // A named file the browser holds is the build's; any other is asked again of the
            // server, which answers without sending bytes the browser already has.
            const request = new Request(url, { cache: named(url) ? "default" : "no-cache",
                integrity });
            const response = await fetch(request);
            if (response.status !== 200)
                throw new Error(`${name}: ${response.status}`);
            // A host may answer a file from another address (index.html redirected to its
            // folder): the bytes, which the integrity check holds to the build's, are kept as
            // a plain answer of their own, for a browser takes no redirected answer as a page.
            const answer = response.redirected
                ? new Response(await response.blob(), { status: 200, headers: response.headers })
                : response;
            if (url === page)
                await cache.put(site, answer.clone());
            await cache.put(url, answer);
        }));
        await routed;
        // Whole: in charge at once (see above).
        await self.skipWaiting();
    })().catch(async (error) => {
        await caches.delete(cacheName);
        throw error;
    }));
});

// The caches this copy no longer needs: those of builds before the one this worker follows,
// and those of earlier builds named "znakovit-VERSION" alone that hold this copy's own page.
async function olderCaches() {
    const own = [];
    const older = [];
    for (const name of await caches.keys()) { // oldest first
        if (name.startsWith(ownPrefix)) {
            if (name !== cacheName)
                own.push(name);
        } else if (/^znakovit-[0-9a-f]+$/.test(name) &&
            await (await caches.open(name)).match(page)) {
            older.push(name);
        }
    }
    return older.concat(own.slice(0, -1));
}

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await olderCaches())
            await caches.delete(name);
        await self.clients.claim();
    })());
});

// The page from this build's cache, the folder itself being the page; a named file from any
// cache that holds it. Anything else goes to the network as if there were no worker.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    const url = new URL(event.request.url);
    url.search = url.hash = "";
    if (named(url.href)) {
        event.respondWith((async () => (await caches.match(url.href)) ||
            fetch(event.request))());
        return;
    }
    const key = url.href === site ? page : url.href;
    if (!kept.has(key))
        return;
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        return (await cache.match(key)) || fetch(event.request);
    })());
});
