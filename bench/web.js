// SPDX-License-Identifier: GPL-3.0-or-later
// The web benchmark: how soon the page shows the window and answers, and what it costs on the
// wire. It serves the site on 127.0.0.1 and loads it in headless Chromium over the DevTools
// protocol:
//   cold    a fresh browser context each load: no HTTP cache, no code cache, no service worker;
//   warm    a second visit in the same context, after one visit that is not counted;
//   mobile  cold, on an emulated mobile network (20 Mbit/s down, 40 ms round trip);
//   work    cold and traced: the processor time the page's main thread spent until the first
//           frame (its threads' own time, which no other process's turn on the processor
//           lengthens), and on what: parsing, style, layout, scripts, painting. A steadier
//           figure than the first frame's time, from loads of their own, since tracing slows
//           them.
// For each load: the time from the navigation to the first frame that shows the window, the
// frame in which the first two letters' pictures are painted whole (Chromium's own record of
// it, Element Timing, which costs the page nothing), the bytes transferred by
// then, by the time the program is ready to answer (`data-ready` on <html>) and once the page
// has loaded whole, and where the time went, from marks in the page: the program downloaded,
// its module compiled and instantiated, the page ready. Medians per kind. Two sites are
// loaded by turns and their ratios printed; with --floor the site is loaded by turns with two
// floors made here: the plain page (the window at start as a plain page, its pictures at
// their places, its style in the page, the system's Arial, no script, no worker: the soonest
// any page of this window could show it), against which the goals are held, and the site
// without its scripts (its own page, style, pictures and fonts, with nothing to run). --dpr sets the screen's device pixel
// ratio (pictures for dense screens are taken from the page's srcset from 2 on). The whole
// site's size is printed too.
//   node bench/web.js SITE [SITE2 | --floor] [--loads N] [--kinds cold,warm,mobile,work]
//       [--dpr N]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../packaging/web/serve.js");
const { launchChromium, median, sleep } = require("./devtools.js");

const usage = "usage: node bench/web.js SITE [SITE2 | --floor] [--loads N] " +
    "[--kinds cold,warm,mobile,work] [--dpr N]";
const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const flag = (name) => {
    const at = args.indexOf(name);
    return at >= 0 && args.splice(at, 1).length > 0;
};
const loads = Number(option("--loads", 5));
const kinds = String(option("--kinds", "cold,warm,mobile")).split(",");
const dpr = Number(option("--dpr", 1));
const floor = flag("--floor");
const sites = args;
if (!sites.length || sites.length > (floor ? 1 : 2) ||
    sites.some((site) => site.startsWith("--")) || !(loads >= 1) || !(dpr > 0) ||
    kinds.some((kind) => !["cold", "warm", "mobile", "work"].includes(kind))) {
    console.error(usage);
    process.exit(2);
}
const viewport = { width: 1280, height: 720 };
// A fresh context's browser starts helper processes in the background for a while; a load
// waits that long first, so that it measures the page rather than the browser's own start.
const settle = 600;
// Bytes until the page answers, in KB of 1000 B, at the pixel ratios that have a goal.
const readyGoals = { 1: 120, 3: 250 };
const siteGoal = 1000000; // the whole site, in bytes
const floorGoal = 1.1;    // the first frame and its bytes against the plain page's

// Marks the moments the page and its loader pass, before any script of the page runs.
const marker = `(() => {
    const mark = (name) => performance.mark("znakovit-" + name);
    for (const name of ["instantiate", "instantiateStreaming", "compile", "compileStreaming"]) {
        const original = WebAssembly[name];
        if (!original)
            continue;
        WebAssembly[name] = function (...args) {
            mark(name + "-start");
            const result = original.apply(this, args);
            result.then(() => mark(name + "-end"), () => {});
            return result;
        };
    }
    // The first two letters' pictures, in the site's page and in the plain page, are timed
    // as they are painted.
    new MutationObserver(() => {
        for (const picture of document.querySelectorAll(
            "#imgBukv-0 img, #imgBukv-1 img, img#imgBukv-0, img#imgBukv-1"))
            if (!picture.hasAttribute("elementtiming"))
                picture.setAttribute("elementtiming", "letter");
    }).observe(document, { childList: true, subtree: true });
    new MutationObserver((changes, observer) => {
        if (document.documentElement && "ready" in document.documentElement.dataset) {
            mark("ready");
            observer.disconnect();
        }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
})();`;

// The floor: a copy of `site` whose page has no <script> at all (the policy in its <meta> as
// it is), with its own compressed twins, so that it is served as the page is. Returns its
// folder, which the caller removes.
function makeFloor(site) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-floor-"));
    fs.cpSync(site, copy, { recursive: true });
    const page = path.join(copy, "index.html");
    const html = fs.readFileSync(page, "utf8");
    const bare = html.replace(/<script\b[^>]*>[\s\S]*?<\/script>[ \t]*\n?/gi, "");
    if (bare === html || /<script\b/i.test(bare))
        throw new Error(`${site}/index.html: its scripts were not found or not all removed`);
    fs.writeFileSync(page, bare);
    for (const twin of [".br", ".gz"])
        fs.rmSync(page + twin, { force: true });
    fs.writeFileSync(page + ".br", zlib.brotliCompressSync(bare, { params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: Buffer.byteLength(bare) } }));
    fs.writeFileSync(page + ".gz", zlib.gzipSync(bare, { level: 9 }));
    return copy;
}

// The plain page: the window at start as a web developer would write it by hand, with no
// program behind it: the same pictures at the same places (read from the site's own page as
// Chromium lays it out at the benchmark's screen), the buttons' captions in the system's
// Arial, its style in the page, no script, no font to fetch, no worker. What any page of this
// window must fetch and draw before its first frame, and nothing else. `seen` is what the
// page showed: [{ tag, id, left, top, width, height, src, srcset, alt, html, font }] in CSS
// pixels from the window's corner, and the window's size. Returns its folder.
function makePlain(site, seen) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-plain-"));
    const css = [
        "body{margin:0;background:#f0f0f0;min-height:100vh;display:grid}",
        `#w{margin:auto;position:relative;width:${seen.width}px;height:${seen.height}px}`,
        "#w>*{position:absolute;margin:0;box-sizing:border-box}",
        "button{padding:0;white-space:nowrap}",
    ];
    const elements = [];
    for (const e of seen.elements) {
        css.push(`#${e.id}{left:${e.left}px;top:${e.top}px;width:${e.width}px;`
            + `height:${e.height}px${e.font ? `;font:${e.font}` : ""}`
            + `${e.border ? `;border:${e.border}` : ""}}`);
        for (const file of [e.src, ...(e.srcset || "").split(",").map((s) => s.trim()
            .split(" ")[0])].filter(Boolean)) {
            fs.mkdirSync(path.dirname(path.join(copy, file)), { recursive: true });
            fs.copyFileSync(path.join(site, file), path.join(copy, file));
        }
        elements.push(e.tag === "img" ? `<img id="${e.id}" src="${e.src}"`
            + `${e.srcset ? ` srcset="${e.srcset}"` : ""} alt="${e.alt}">`
            : e.tag === "button" ? `<button id="${e.id}" type="button">${e.html}</button>`
            : `<div id="${e.id}"></div>`);
    }
    const html = `<!doctype html>\n<html lang="ru">\n<head>\n<meta charset="utf-8">\n`
        + `<meta name="viewport" content="width=device-width, initial-scale=1">\n`
        + `<title>Знаковит 1.7</title>\n<style>\n${css.join("\n")}\n</style>\n</head>\n`
        + `<body>\n<main id="w">\n${elements.join("\n")}\n</main>\n</body>\n</html>\n`;
    const page = path.join(copy, "index.html");
    fs.writeFileSync(page, html);
    fs.writeFileSync(page + ".br", zlib.brotliCompressSync(html, { params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: Buffer.byteLength(html) } }));
    fs.writeFileSync(page + ".gz", zlib.gzipSync(html, { level: 9 }));
    return copy;
}

// What the site's page shows at start, for the plain page: every element of the window that
// is shown, where it stands, and what it is.
const shownAtStart = `JSON.stringify((() => {
    const w = document.getElementById("frmBukv").getBoundingClientRect();
    const elements = [];
    for (const e of document.querySelectorAll("#frmBukv img, #frmBukv button, #frmBukv .shape")) {
        if (e.closest("[hidden]") || getComputedStyle(e).display === "none")
            continue;
        const r = e.getBoundingClientRect(), style = getComputedStyle(e);
        const cell = e.closest(".cell");
        elements.push({ tag: e.tagName.toLowerCase(), id: cell ? cell.id : e.id,
            left: r.left - w.left, top: r.top - w.top, width: r.width, height: r.height,
            src: e.getAttribute("src"), srcset: e.getAttribute("srcset"), alt: e.alt,
            html: e.tagName === "BUTTON" ? e.innerHTML : "",
            font: e.tagName === "BUTTON" ? style.fontSize + " Arial,sans-serif" : "",
            border: e.classList.contains("shape")
                ? style.borderTopWidth + " solid " + style.borderTopColor : "" });
    }
    return { width: w.width, height: w.height, elements };
})())`;

// Every file of the site, pictures and their twins included, but not the .br and .gz twins
// of its text files (a server sends one of the three, and a host may keep only the plain one).
function siteSize(site) {
    const parts = {};
    let total = 0, files = 0;
    const walk = (folder) => {
        for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
            const file = path.join(folder, entry.name);
            if (entry.isDirectory()) {
                walk(file);
                continue;
            }
            if (/\.(br|gz)$/.test(entry.name) && fs.existsSync(file.replace(/\.(br|gz)$/, "")))
                continue;
            const size = fs.statSync(file).size;
            const part = /\.png$/.test(entry.name) ? "pictures and icons"
                : /\.(wasm|js)$/.test(entry.name) ? "program and scripts"
                : /\.woff2$/.test(entry.name) ? "fonts"
                : /\.(html|css)$/.test(entry.name) ? "page" : "other";
            parts[part] = (parts[part] || 0) + size;
            total += size;
            ++files;
        }
    };
    walk(site);
    return { total, files, parts };
}

// The processor time of the page's main thread until `until` (the trace's clock, in µs), in
// all (its outermost tasks) and by what it was spent on: each event's own thread time.
function workUntil(trace, url, until) {
    const parse = trace.find((event) => event.name === "ParseHTML"
        && String(event.args?.beginData?.url).startsWith(url));
    if (!parse)
        throw new Error(`${url}: the trace has no parsing of the page`);
    const own = trace.filter((event) => event.pid === parse.pid && event.tid === parse.tid
        && event.ph === "X" && event.ts < until).sort((a, b) => a.ts - b.ts);
    const time = (event) => (event.tdur ?? event.dur) / 1000;
    const sum = (...named) => own.filter((event) => named.includes(event.name))
        .reduce((total, event) => total + time(event), 0);
    let all = 0, end = -Infinity;
    for (const task of own.filter((event) => event.name === "RunTask"
        || event.name === "ThreadControllerImpl::RunTask")) {
        if (task.ts >= end) {
            all += time(task);
            end = task.ts + task.dur;
        }
    }
    return { all, parse: sum("ParseHTML"), style: sum("UpdateLayoutTree"), layout: sum("Layout"),
        scripts: own.filter((event) => ["EvaluateScript", "FunctionCall"].includes(event.name)
            && /\.js$/.test(event.args?.data?.url || "")).reduce((t, event) => t + time(event), 0),
        paint: sum("PrePaint", "Paint", "Layerize", "Commit") };
}

const urlOf = (server) => `http://127.0.0.1:${server.address().port}/`;
const kb = (bytes) => (bytes / 1000).toFixed(1);

let floorSite, plainSite;
// The floors' copies go however the benchmark ends.
process.on("exit", () => [floorSite, plainSite].forEach((copy) =>
    copy && fs.rmSync(copy, { recursive: true, force: true })));

// What `site`'s page shows once it is ready, at the benchmark's screen (shownAtStart).
async function seenAtStart(devtools, site) {
    const server = await serve(site);
    const { browserContextId } = await devtools.send("Target.createBrowserContext");
    const { targetId } = await devtools.send("Target.createTarget",
        { url: "about:blank", browserContextId });
    const { sessionId } = await devtools.send("Target.attachToTarget",
        { targetId, flatten: true });
    const page = (method, params) => devtools.send(method, params, sessionId);
    await page("Emulation.setDeviceMetricsOverride",
        { ...viewport, deviceScaleFactor: dpr, mobile: false });
    await page("Page.navigate", { url: urlOf(server) });
    const evaluate = async (expression) =>
        (await page("Runtime.evaluate", { expression, returnByValue: true })).result.value;
    for (let waited = 0; !(await evaluate("document.readyState === 'complete' && "
        + "'ready' in document.documentElement.dataset")); waited += 50) {
        if (waited > 60000)
            throw new Error(`${site} was not ready within 60 s`);
        await sleep(50);
    }
    const seen = JSON.parse(await evaluate(shownAtStart));
    await devtools.send("Target.disposeBrowserContext", { browserContextId });
    server.close();
    return seen;
}

async function main() {
    const devtools = launchChromium((code) => {
        console.error(`Chromium ended (${code})`);
        process.exit(1);
    });
    if (floor) {
        floorSite = makeFloor(path.resolve(sites[0]));
        plainSite = makePlain(path.resolve(sites[0]),
            await seenAtStart(devtools, path.resolve(sites[0])));
    }
    const roots = floor ? [path.resolve(sites[0]), plainSite, floorSite]
        : sites.map((site) => path.resolve(site));
    const names = floor ? [sites[0], "plain page", "no scripts"] : sites;
    const scripted = roots.map((root) =>
        /<script\b/i.test(fs.readFileSync(path.join(root, "index.html"), "utf8")));
    const servers = await Promise.all(roots.map((root) => serve(root)));

    // One load in the given context, in a new tab; resolves to its figures. A page with
    // scripts is waited for until it is ready, one without until it has loaded.
    const load = async (url, withScripts, browserContextId, network, traced) => {
        const { targetId } = await devtools.send("Target.createTarget",
            { url: "about:blank", browserContextId });
        const { sessionId } = await devtools.send("Target.attachToTarget",
            { targetId, flatten: true });
        const page = (method, params) => devtools.send(method, params, sessionId);
        const evaluate = async (expression) =>
            (await page("Runtime.evaluate", { expression, returnByValue: true })).result.value;
        let start, clock;
        const arrivals = []; // [wall time, bytes, type] of each response
        const types = new Map(); // request → its type: Document, Image, Font, Script, …
        const trace = [];
        let traceDone;
        const traceComplete = new Promise((done) => (traceDone = done));
        const listen = (message) => {
            if (message.method === "Tracing.dataCollected")
                trace.push(...message.params.value);
            else if (message.method === "Tracing.tracingComplete")
                traceDone();
            if (message.sessionId !== sessionId)
                return;
            const { method, params } = message;
            if (method === "Network.requestWillBeSent" && params.type === "Document" && !start) {
                start = params.wallTime;
                clock = params.wallTime - params.timestamp;
            } else if (method === "Network.responseReceived") {
                types.set(params.requestId, params.type);
            } else if (method === "Network.loadingFinished") {
                arrivals.push([clock + params.timestamp, params.encodedDataLength,
                    types.get(params.requestId) || "Other"]);
            }
        };
        devtools.listeners.push(listen);
        await page("Emulation.setDeviceMetricsOverride",
            { ...viewport, deviceScaleFactor: dpr, mobile: false });
        await page("Network.enable");
        if (network)
            await page("Network.emulateNetworkConditions", network);
        await page("Page.enable");
        await page("Page.addScriptToEvaluateOnNewDocument", { source: marker });
        await sleep(settle);
        if (traced)
            await devtools.send("Tracing.start", { transferMode: "ReportEvents",
                traceConfig: { includedCategories: ["devtools.timeline",
                    "disabled-by-default-devtools.timeline", "toplevel"] } });
        await page("Page.navigate", { url });
        // Until the page has loaded whole, so that "in all" counts every picture it asks for.
        const up = "document.readyState === 'complete'" + (withScripts ?
            " && 'ready' in document.documentElement.dataset" : "");
        for (let waited = 0; !(await evaluate(up)); waited += 50) {
            if (waited > 60000)
                throw new Error(`${url} was not ${withScripts ? "ready" : "loaded"} within 60 s`);
            await sleep(50);
        }
        await sleep(300); // the responses still on their way
        if (traced) {
            await devtools.send("Tracing.end");
            await traceComplete;
        }
        devtools.listeners.splice(devtools.listeners.indexOf(listen), 1);

        const marks = JSON.parse(await evaluate(`JSON.stringify((() => {
            const at = { origin: performance.timeOrigin };
            for (const entry of performance.getEntriesByType("mark"))
                at[entry.name] = entry.startTime;
            const wasm = performance.getEntriesByType("resource")
                .find((entry) => entry.name.endsWith(".wasm"));
            if (wasm)
                at["znakovit-downloaded"] = wasm.responseEnd;
            const [navigation] = performance.getEntriesByType("navigation");
            if (navigation) {
                at["znakovit-page"] = navigation.responseEnd;
                at["znakovit-loaded"] = navigation.loadEventEnd;
            }
            return at;
        })())`));
        // The frame that shows the window: the later of the two letters' first paints whole.
        const painted = (await page("Runtime.evaluate", { expression: `new Promise((found) =>
            new PerformanceObserver((list) => found(list.getEntries().map((entry) =>
                entry.renderTime))).observe({ type: "element", buffered: true }))`,
        awaitPromise: true, returnByValue: true })).result.value;
        if (painted.length !== 2 || !painted.every((time) => time > 0))
            throw new Error(`the two letters were not both painted: ${JSON.stringify(painted)}`);
        const shown = (marks.origin + Math.max(...painted)) / 1000;
        // Ready: the program answers; for a page without scripts, its load event.
        const ready = withScripts ? marks["znakovit-ready"] : marks["znakovit-loaded"];
        const readyAt = (marks.origin + ready) / 1000;
        const until = (time) => arrivals.filter(([arrived]) => arrived <= time)
            .reduce((sum, [, size]) => sum + size, 0);
        const byType = (time) => {
            const types = {};
            for (const [arrived, size, type] of arrivals)
                if (arrived <= time)
                    types[type] = (types[type] || 0) + size;
            return types;
        };
        const readyTypes = byType(readyAt);
        const firstTypes = byType(shown);
        const loaded = {
            frame: (shown - start) * 1000, readyTypes, firstTypes,
            work: traced ? workUntil(trace, url, (shown - clock) * 1e6) : null,
            firstBytes: until(shown),
            readyBytes: until(readyAt),
            bytes: until(Infinity),
            page: marks["znakovit-page"],
            downloaded: marks["znakovit-downloaded"],
            instantiated: marks["znakovit-instantiateStreaming-end"] ??
                marks["znakovit-instantiate-end"],
            ready,
        };
        await devtools.send("Target.closeTarget", { targetId });
        return loaded;
    };

    const mobile = { offline: false, latency: 40, downloadThroughput: 20e6 / 8,
                     uploadThroughput: 5e6 / 8, connectionType: "cellular4g" };
    const load1 = os.loadavg()[0];
    for (const [k, root] of roots.entries()) {
        if (floor && k > 0)
            continue;
        const { total, files, parts } = siteSize(root);
        console.log(`${names[k]}: the whole site ${total} B in ${files} files (without the .br `
            + `and .gz twins of its text files; goal ≤ 1 MB: `
            + `${total <= siteGoal ? "met" : "MISSED"} as ${siteGoal} B, `
            + `${total <= 1048576 ? "met" : "MISSED"} as 1 MiB): `
            + Object.entries(parts).map(([part, size]) => `${part} ${size} B`).join(", "));
    }
    console.log(`${loads} loads of each kind, viewport ${viewport.width} × ${viewport.height} at `
        + `device pixel ratio ${dpr}; KB are 1000 B; load average `
        + `${os.loadavg().map((value) => value.toFixed(2)).join(" ")}`);
    for (const kind of kinds) {
        // By turns: each round loads every site once.
        const results = roots.map(() => []);
        const contexts = [];
        if (kind === "warm")
            for (const [k, server] of servers.entries()) {
                const { browserContextId } = await devtools.send("Target.createBrowserContext");
                contexts.push(browserContextId);
                // The first visit, not counted.
                await load(urlOf(server), scripted[k], browserContextId);
            }
        if (kind === "warm")
            await sleep(2000); // time for a service worker to settle in
        for (let i = 0; i < loads; ++i)
            for (const [k, server] of servers.entries()) {
                let own;
                if (kind !== "warm")
                    ({ browserContextId: own } =
                        await devtools.send("Target.createBrowserContext"));
                results[k].push(await load(urlOf(server), scripted[k], own || contexts[k],
                    kind === "mobile" ? mobile : undefined, kind === "work"));
                if (own)
                    await devtools.send("Target.disposeBrowserContext", { browserContextId: own });
            }
        for (const context of contexts)
            await devtools.send("Target.disposeBrowserContext", { browserContextId: context });
        if (kind === "work") {
            const works = results.map((runs) => Object.fromEntries(Object.keys(runs[0].work)
                .map((part) => [part, median(runs.map((result) => result.work[part]))])));
            works.forEach((of, k) => console.log(`work${roots.length > 1 ? ` ${names[k]}` : ""}: `
                + `the main thread's processor time until the first frame ${of.all.toFixed(1)} ms`
                + ` (parsing, with the page's own lines, ${of.parse.toFixed(1)}, style `
                + `${of.style.toFixed(1)}, layout ${of.layout.toFixed(1)}, scripts of files `
                + `${of.scripts.toFixed(1)}, painting ${of.paint.toFixed(1)})`));
            if (roots.length > 1)
                console.log(`work: ${floor ? "the site / the plain page" : "the second site / the "
                    + "first"}: ${(floor ? works[0].all / works[1].all
                    : works[1].all / works[0].all).toFixed(2)}`);
            continue;
        }
        const medians = results.map((runs, k) => {
            const at = (field) => {
                const values = runs.map((result) => result[field]).filter(Number.isFinite);
                return values.length ? `${median(values).toFixed(0)} ms` : "–";
            };
            const of = (field) => median(runs.map((result) => result[field]));
            const frames = runs.map((result) => result.frame);
            const [firstBytes, readyBytes, bytes] =
                [of("firstBytes"), of("readyBytes"), of("bytes")];
            const goal = readyGoals[dpr];
            const judged = scripted[k] && kind !== "warm" && goal !== undefined
                ? ` (goal ≤ ${goal} KB at ratio ${dpr}: `
                    + `${readyBytes <= goal * 1000 ? "met" : "MISSED"})` : "";
            console.log(`${kind}${roots.length > 1 ? ` ${names[k]}` : ""}: first frame `
                + `${median(frames).toFixed(0)} ms `
                + `(${Math.min(...frames).toFixed(0)}–${Math.max(...frames).toFixed(0)}); `
                + `${kb(firstBytes)} KB by then, ${kb(readyBytes)} KB until `
                + `${scripted[k] ? "ready" : "loaded"}${judged}, `
                + `${kb(bytes)} KB in all (loaded whole); the page's bytes in ${at("page")}, `
                + `program downloaded ${at("downloaded")}, instantiated ${at("instantiated")}, `
                + `${scripted[k] ? "ready" : "loaded"} ${at("ready")}`);
            // What the bytes by the first frame and until ready were, by the type of the
            // response.
            const printByType = (field, bytesThen, when) => {
                const names = [...new Set(runs.flatMap((result) => Object.keys(result[field])))];
                const ofType = (type) => median(runs.map((result) => result[field][type] || 0));
                if (bytesThen > 0)
                    console.log(`  ${when}, by type: ` + names.sort()
                        .map((type) => `${type} ${kb(ofType(type))} KB`).join(", "));
            };
            printByType("firstTypes", firstBytes, "by the first frame");
            printByType("readyTypes", readyBytes, `until ${scripted[k] ? "ready" : "loaded"}`);
            return { frame: median(frames), bytes, firstBytes, readyBytes };
        });
        const ratio = (a, b) => (b > 0 ? (a / b).toFixed(3) : "–");
        if (floor) {
            const of = medians[0].frame / medians[1].frame;
            const bytesOf = medians[0].firstBytes / medians[1].firstBytes;
            const judged = (value) => `goal ≤ ${floorGoal}: ${value <= floorGoal ? "met" : "MISSED"}`;
            console.log(`${kind}: the site / the plain page: first frame ${of.toFixed(2)} `
                + `(${judged(of)}), bytes by then ${bytesOf.toFixed(2)} (${judged(bytesOf)}); `
                + `the site / itself without scripts: first frame `
                + `${(medians[0].frame / medians[2].frame).toFixed(2)}`);
        } else if (roots.length > 1) {
            console.log(`${kind}: the second site / the first: first frame `
                + `${(medians[1].frame / medians[0].frame).toFixed(2)}, bytes by then `
                + `${ratio(medians[1].firstBytes, medians[0].firstBytes)}, until ready `
                + `${ratio(medians[1].readyBytes, medians[0].readyBytes)}, in all `
                + `${ratio(medians[1].bytes, medians[0].bytes)}`);
        }
    }
    console.log(`load average before ${load1.toFixed(2)}, after ${os.loadavg()[0].toFixed(2)}`);
    servers.forEach((server) => server.close());
    await devtools.close();
}

main().then(() => process.exit(0), (error) => {
    console.error("web benchmark: " + error.message);
    process.exit(1);
});
