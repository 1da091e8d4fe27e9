// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site for use without a network. stamp-worker.sh (run by scripts/web) writes in
// the build's files, each with the hash of its bytes, and a version made from them; every
// build has a cache of its own, named by that version, and is served from it alone.
//
// A new build's worker fetches the whole new build into a new cache while the old one still
// serves the open page, and waits: it takes over when no page of the old build is open, or
// when the learner reloads the only one (see the fetch handler), so a page never mixes files
// of two builds. It then removes the old caches of its own copy of the site. Caches are named
// by the folder the worker serves as well as by the build, so that two copies of the site on
// one host (a release and a test build, say) each keep their own and never remove the other's.
// A file that cannot be fetched whole, or whose bytes are not the build's, fails the install:
// the worker is dropped and the site goes on as it would without one.
"use strict";

const version = "@VERSION@";
const files = @FILES@; // [name relative to this worker, "sha256-…"]
const site = new URL("./", self.location).href;
// Not "znakovit-…": a worker of an earlier build removes every cache named so.
const ownPrefix = "znakovit:" + site + "#";
const cacheName = ownPrefix + version;
const page = new URL("index.html", site).href;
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

// The pages that said they are going (a reload, say), while a new build waits, and when.
const leaving = new Map();

// A page says it is going (see takenOver). The worker of the build before, on a reload of the
// only page open, asks this one (waiting with the whole new build in its cache) to take over
// at once, and is answered once this one has heard.
self.addEventListener("message", (event) => {
    if (event.data === "leaving" && event.source)
        leaving.set(event.source.id, Date.now());
    if (event.data !== "take over")
        return;
    event.waitUntil(self.skipWaiting());
    if (event.ports[0])
        event.ports[0].postMessage("taking over");
});

// No clients.claim(): a page the worker did not answer (the first visit's, say, fetched from
// the network before this worker was in place, possibly from an earlier build on the server)
// would have its later files from this build. The pages of the worker before, which pass to
// this one with the takeover, are none but the one being reloaded, whose navigation has
// already been answered, so that it is about to be replaced.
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
        if (event.request.mode === "navigate" && key === page && await takenOver(event.request))
            return reloadIntoNewBuild();
        // Matched without opening the cache: a page on its way out may still ask this worker
        // once the next one has removed it, which opening would make again, empty, for good.
        return (await caches.match(key, { cacheName })) || fetch(event.request);
    })());
});

// A browser keeps the old worker while any page it answered is open, and a reload does not
// close the page before its navigation is answered: left so, a learner who only ever reloads
// the one tab would keep the old build for good. So when a new build is waiting, fetched
// whole, and the only page this worker serves is the one going (reloaded), the new worker is
// told to take over and the navigation is answered with a page that asks again at once,
// which the new worker then answers from the new build. With another page open (a second
// tab), the old build goes on: that page, taken over, would fetch its later files from the
// new build.
// Once the new worker has been told, the page's asking again may still reach this one (the
// new one takes over only when this one has no answer left to give, and a browser may count
// the last one a moment longer): it is told again and the page asks again, a few times at
// most, rather than this worker giving it the old build.
let handingOver = false;
async function takenOver(request) {
    const waiting = self.registration.waiting;
    if (!waiting || waiting.state !== "installed")
        return false;
    if (!handingOver) {
        const open = await self.clients.matchAll({ type: "window" });
        if (open.length > 1)
            return false;
        // The one page open is the one whose navigation this is only on a reload, or if it
        // has just said it is going: a new tab, opened to the site beside an old page, asks
        // while that page stays. Chromium and Firefox mark a reload's request; WebKit marks
        // none, and Chromium's page may not be heard in time. A page that said it was going
        // and stayed (its navigation stopped) is not taken for going a while later.
        const said = open.length === 1 && leaving.get(open[0].id);
        if (open.length === 1 && !["no-cache", "reload"].includes(request.cache)
            && !(said && Date.now() - said < 10000))
            return false;
    }
    // Answered only once the new worker has heard, so that it is taking over when the page
    // asks again; not at all if it does not answer, so that the page never asks forever.
    const channel = new MessageChannel();
    const heard = new Promise((resolve) => {
        channel.port1.onmessage = () => resolve(true);
        setTimeout(resolve, 3000, false);
    });
    waiting.postMessage("take over", [channel.port2]);
    handingOver = await heard;
    return handingOver;
}

// An empty page that the browser loads again at once, told so by its Refresh header, which
// is not a script: no policy stops it. (Not by a <meta> refresh as well: Chromium, told by
// both, now and then hangs the page.) Its icon is an empty one of its own, so that the
// browser asks for no /favicon.ico.
function reloadIntoNewBuild() {
    return new Response("<!doctype html><link rel=\"icon\" href=\"data:,\">", {
        headers: { "Content-Type": "text/html; charset=utf-8", "Refresh": "0",
            "Cache-Control": "no-store" } });
}
