// SPDX-License-Identifier: GPL-3.0-or-later
// The web benchmark: how soon the browser edition shows its window and answers. It serves
// the site on 127.0.0.1 and loads it in headless Chromium over the DevTools protocol:
//   cold    a fresh browser context each load: no HTTP cache, no code cache, no service worker;
//   warm    a second visit in the same context, after one visit that is not counted;
//   mobile  cold, on an emulated mobile network (20 Mbit/s down, 40 ms round trip).
// For each load: the time from the navigation to the first frame that shows the window,
// judged from the compositor's frames (the letters drawn in them), the bytes transferred
// until the program is ready to answer, and where the time went, from marks in the page: the
// program downloaded, its module compiled and instantiated, its main() entered, its first
// paint (the Qt edition), it is ready (the page edition). Medians per kind. Two sites (the
// Qt edition's and the page edition's, say) are loaded by turns, and their ratios printed.
//   node bench/web.js SITE [SITE2] [--loads N] [--kinds cold,warm,mobile]
"use strict";
const path = require("path");
const os = require("os");
const { serve } = require("../packaging/web/serve.js");
const { launchChromium, decodePng, median, sleep } = require("../packaging/web/devtools.js");

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const loads = Number(option("--loads", 5));
const kinds = option("--kinds", "cold,warm,mobile").split(",");
const sites = args;
if (!sites.length || sites.length > 2 || !(loads >= 1) || kinds.some((kind) => !["cold", "warm", "mobile"].includes(kind))) {
    console.error("usage: node bench/web.js SITE [SITE2] [--loads N] [--kinds cold,warm,mobile]");
    process.exit(2);
}
const viewport = { width: 1280, height: 720 };
// Frames are taken at half size: enough to see the letters, and cheaper for the browser.
const frameScale = 0.5;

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
    addEventListener("znakovit-painted", () => mark("painted"), { once: true });
    new MutationObserver((changes, observer) => {
        if (document.documentElement && "ready" in document.documentElement.dataset) {
            mark("ready");
            observer.disconnect();
        }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-ready"] });
})();`;

// Whether a frame shows the window: letter 0's red and letter 1's blue in their cells.
function showsWindow(frame, cells) {
    const count = ([x, y, width, height], test) => {
        let found = 0;
        for (let py = Math.round(y * frameScale); py < (y + height) * frameScale; ++py)
            for (let px = Math.round(x * frameScale); px < (x + width) * frameScale; ++px)
                if (px < frame.width && py < frame.height && test(...frame.rgb(px, py)))
                    ++found;
        return found;
    };
    return count(cells[0], (r, g, b) => r > 200 && g < 120 && b < 120) >= 20 &&
        count(cells[1], (r, g, b) => b > 200 && r < 90 && g < 90) >= 20;
}

const urlOf = (server) => `http://127.0.0.1:${server.address().port}/`;

async function main() {
    const servers = await Promise.all(sites.map((site) => serve(path.resolve(site))));
    const devtools = launchChromium((code) => {
        console.error(`Chromium ended (${code})`);
        process.exit(1);
    });

    // One load in the given context, in a new tab; resolves to its figures.
    const load = async (url, browserContextId, network) => {
        const { targetId } = await devtools.send("Target.createTarget",
            { url: "about:blank", browserContextId });
        const { sessionId } = await devtools.send("Target.attachToTarget",
            { targetId, flatten: true });
        const page = (method, params) => devtools.send(method, params, sessionId);
        const evaluate = async (expression) =>
            (await page("Runtime.evaluate", { expression, returnByValue: true })).result.value;
        let start, clock, bytes = 0;
        const arrivals = []; // [wall time, bytes] of each response

        const frames = [];
        const listen = (message) => {
            if (message.sessionId !== sessionId)
                return;
            const { method, params } = message;
            if (method === "Network.requestWillBeSent" && params.type === "Document" && !start) {
                start = params.wallTime;
                clock = params.wallTime - params.timestamp;
            } else if (method === "Network.loadingFinished") {
                bytes += params.encodedDataLength;
                arrivals.push([clock + params.timestamp, params.encodedDataLength]);
            }
            else if (method === "Page.screencastFrame") {
                frames.push({ data: params.data, time: params.metadata.timestamp });
                page("Page.screencastFrameAck", { sessionId: params.sessionId }).catch(() => {});
            }
        };
        devtools.listeners.push(listen);
        await page("Emulation.setDeviceMetricsOverride",
            { ...viewport, deviceScaleFactor: 1, mobile: false });
        await page("Network.enable");
        if (network)
            await page("Network.emulateNetworkConditions", network);
        await page("Page.enable");
        await page("Page.addScriptToEvaluateOnNewDocument", { source: marker });
        await page("Page.startScreencast", { format: "png", everyNthFrame: 1,
            maxWidth: viewport.width * frameScale, maxHeight: viewport.height * frameScale });
        await page("Page.navigate", { url });
        const up = "typeof window.znakovitFirstPaint === 'number' || " +
            "'ready' in document.documentElement.dataset";
        for (let waited = 0; !(await evaluate(up)); waited += 50) {
            if (waited > 60000)
                throw new Error("the window was not drawn within 60 s");
            await sleep(50);
        }
        await sleep(300); // the frames and responses still on their way
        await page("Page.stopScreencast");
        devtools.listeners.splice(devtools.listeners.indexOf(listen), 1);

        const marks = JSON.parse(await evaluate(`JSON.stringify((() => {
            const at = {};
            for (const entry of performance.getEntriesByType("mark"))
                at[entry.name] = entry.startTime;
            const wasm = performance.getEntriesByType("resource")
                .find((entry) => entry.name.endsWith(".wasm"));
            if (wasm)
                at["znakovit-downloaded"] = wasm.responseEnd;
            const layout = window.znakovitLayout;
            const cell = (index) => {
                const element = document.getElementById("imgBukv-" + index);
                if (element) {
                    const r = element.getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height];
                }
                const canvas = document.getElementById("canvas").getBoundingClientRect();
                const own = layout && layout.controls["imgBukv(" + index + ")"];
                const [x, y, w, h] = own || [48 + 56 * index, 128, 50, 50];
                return [canvas.left + x, canvas.top + y, w, h];
            };
            at.cells = [cell(0), cell(1)];
            return at;
        })())`));
        let shown;
        for (const frame of frames)
            if (showsWindow(decodePng(Buffer.from(frame.data, "base64")), marks.cells)) {
                shown = frame.time;
                break;
            }
        if (shown === undefined)
            throw new Error("no frame showed the window");
        const loaded = {
            frame: (shown - start) * 1000, bytes,
            firstBytes: arrivals.filter(([time]) => time <= shown)
                .reduce((sum, [, size]) => sum + size, 0),
            downloaded: marks["znakovit-downloaded"],
            instantiated: marks["znakovit-instantiateStreaming-end"] ??
                marks["znakovit-instantiate-end"],
            main: marks["znakovit-main"], painted: marks["znakovit-painted"],
            ready: marks["znakovit-ready"],
        };
        await devtools.send("Target.closeTarget", { targetId });
        return loaded;
    };

    const mobile = { offline: false, latency: 40, downloadThroughput: 20e6 / 8,
                     uploadThroughput: 5e6 / 8, connectionType: "cellular4g" };
    const load1 = os.loadavg()[0];
    console.log(`${loads} loads of each kind, viewport ${viewport.width} × ${viewport.height}; `
        + `load average ${os.loadavg().map((value) => value.toFixed(2)).join(" ")}`);
    for (const kind of kinds) {
        // By turns: each round loads every site once.
        const results = sites.map(() => []);
        const contexts = [];
        if (kind === "warm")
            for (const server of servers) {
                const { browserContextId } = await devtools.send("Target.createBrowserContext");
                contexts.push(browserContextId);
                await load(urlOf(server), browserContextId); // the first visit, not counted
            }
        if (kind === "warm")
            await sleep(2000); // time for a service worker to settle in
        for (let i = 0; i < loads; ++i)
            for (const [k, server] of servers.entries()) {
                let own;
                if (kind !== "warm")
                    ({ browserContextId: own } = await devtools.send("Target.createBrowserContext"));
                results[k].push(await load(urlOf(server), own || contexts[k],
                    kind === "mobile" ? mobile : undefined));
                if (own)
                    await devtools.send("Target.disposeBrowserContext", { browserContextId: own });
            }
        for (const context of contexts)
            await devtools.send("Target.disposeBrowserContext", { browserContextId: context });
        const medians = results.map((runs, k) => {
            const at = (field) => {
                const values = runs.map((result) => result[field]).filter(Number.isFinite);
                return values.length ? `${median(values).toFixed(0)} ms` : "–";
            };
            const frames = runs.map((result) => result.frame);
            const bytes = median(runs.map((result) => result.bytes));
            const firstBytes = median(runs.map((result) => result.firstBytes));
            console.log(`${kind}${sites.length > 1 ? ` ${sites[k]}` : ""}: first frame `
                + `${median(frames).toFixed(0)} ms `
                + `(${Math.min(...frames).toFixed(0)}–${Math.max(...frames).toFixed(0)}), `
                + `${(firstBytes / 1048576).toFixed(3)} MB by then, `
                + `${(bytes / 1048576).toFixed(3)} MB in all; `
                + `program downloaded ${at("downloaded")}, instantiated ${at("instantiated")}, `
                + `main ${at("main")}, painted ${at("painted")}, ready ${at("ready")}`);
            return { frame: median(frames), bytes, firstBytes };
        });
        const ratio = (a, b) => (b > 0 ? (a / b).toFixed(3) : "–");
        if (sites.length > 1)
            console.log(`${kind}: the second site / the first: first frame `
                + `${(medians[1].frame / medians[0].frame).toFixed(2)}, bytes by then `
                + `${ratio(medians[1].firstBytes, medians[0].firstBytes)}, bytes in all `
                + `${ratio(medians[1].bytes, medians[0].bytes)}`);
    }
    console.log(`load average before ${load1.toFixed(2)}, after ${os.loadavg()[0].toFixed(2)}`);
    servers.forEach((server) => server.close());
    await devtools.close();
}

main().then(() => process.exit(0), (error) => {
    console.error("web benchmark: " + error.message);
    process.exit(1);
});
