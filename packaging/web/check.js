// SPDX-License-Identifier: GPL-3.0-or-later
// The browser check: headless Chromium loads the site from a server on 127.0.0.1, each time
// in a fresh profile, and measures the compressed download and the time from the start of
// the page load to the first frame that shows the window. It then photographs the page,
// clicks the first letter through the DevTools protocol and checks that the letter's name
// picture appears where the window shows it; and answers a question wrongly, checking the
// frames with the message box up and after OK (screenshot-web-box*.png beside the second
// screenshot). Every place it looks at or aims at is one the window publishes
// (window.znakovitLayout). A screen reader's view, at the desktop size and on an upright
// phone: the page's accessibility tree holds the 49 letters by name and number, the buttons,
// the options and the box as the window shows them, a press through it acts as a click, never
// under the box, and axe-core (AXE_CORE=path of axe.min.js) finds no fault.
//
// Then, with touch, on a phone both ways up and on an upright tablet: the window fits the
// screen whole in the arrangement for its shape and a tap studies a letter (a screenshot
// of each, screenshot-web-phone-landscape.png, -phone-portrait.png, -tablet-portrait.png);
// Chromium finds the site installable; in the alphabet truths a finger drawn across the grid
// leaves the line at its end framed; a turn keeps the letter studied, and the box of a wrong
// answer on the screen and in reach; a tiny screen still shows the whole window; at one
// device pixel per CSS pixel the window is drawn as at two; after a lost WebGL context the
// page starts again; after one visit a reload with no network opens from the service worker
// and works, also for two copies of the site on one host; and a browser without WebGL is told
// so. One line of output per check.
//   node check.js <site> <screenshot before> <screenshot after> [loads]
// Needs nothing but Node.js and Chromium (CHROMIUM=path overrides /usr/bin/chromium).
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { launchChromium, decodePng, median, sleep } = require("./devtools.js");
const { serve } = require("./serve.js");
const { difference, whole, crop, halved, framedLetters, namePicture, nameShown, nameShownBelow,
    nameMissingAbove, poll } = require("./looks.js");

const [siteArg, beforePng, afterPng, loadsArg] = process.argv.slice(2);
if (!siteArg || !beforePng || !afterPng) {
    console.error("usage: node check.js <site> <screenshot before> <screenshot after> [loads]\n"
        + "       node check.js --suite <folder with test.html and the suite> <suite>");
    process.exit(2);
}
const loads = Number(loadsArg || 5);
// axe-core's script, which .ci/web installs from npm (AXE_CORE=path).
const axeCore = process.env.AXE_CORE || path.join(__dirname, "node_modules", "axe-core",
    "axe.min.js");

let devtools;
const scratch = []; // folders to remove at the end
const fail = (message) => {
    console.error("browser check: " + message);
    process.exitCode = 1;
    finish();
};
let finishing = false;
async function finish() {
    if (finishing)
        return;
    finishing = true;
    if (devtools)
        await devtools.close();
    for (const folder of scratch) {
        try {
            fs.rmSync(folder, { recursive: true, force: true, maxRetries: 20 });
        } catch (error) {
            console.error(`browser check: ${folder} left behind: ${error.message}`);
        }
    }
    process.exit();
}

// The whole check is bounded: a page that never draws must not hang CI.
setTimeout(() => fail("timed out after 600 s"), 600000);


// Chromium on a fresh profile, for the whole check.
const launch = () => (devtools = launchChromium((code) => fail(`Chromium ended (${code})`)));

// A test suite built for WebAssembly that needs a window: run in the page test.html.
async function runSuite(folder, suite) {
    const server = await serve(path.resolve(folder));
    const devtools = launch();
    const { targetId } = await devtools.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await devtools.send("Target.attachToTarget", { targetId, flatten: true });
    const page = (method, params) => devtools.send(method, params, sessionId);
    await page("Page.navigate",
        { url: `http://127.0.0.1:${server.address().port}/test.html?${suite}` });
    for (let waited = 0; waited < 180000; waited += 200) {
        await sleep(200);
        const { result } = await page("Runtime.evaluate", { returnByValue: true,
            expression: "JSON.stringify([window.suiteExit, window.suiteOutput])" });
        const [status, output] = JSON.parse(result.value || "[null, []]");
        if (typeof status === "number") {
            console.log(output.join("\n"));
            process.exitCode = status;
            return;
        }
    }
    throw new Error(`${suite} did not end within 180 s`);
}

// Every control the window publishes in window.znakovitLayout.
const controlNames = [
    ...Array.from({ length: 49 }, (_, i) => `imgBukv(${i})`),
    ...Array.from({ length: 49 }, (_, i) => `imgWhat(${i})`),
    "imgTitle", "imgChoose", "imgChoose2", "imgChoose3", "lblNum", "lblObraz", "lblAzbIst",
    "cmdAzbIst", "cmdCheck", "optDirect(0)", "optDirect(1)", "optDirect(2)", "Shape1",
];

// The screens the page is tried on, in CSS pixels.
const screens = {
    desktop: { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false },
    phoneLandscape: { width: 844, height: 390, deviceScaleFactor: 3, mobile: true },
    phonePortrait: { width: 390, height: 844, deviceScaleFactor: 3, mobile: true },
    tabletPortrait: { width: 820, height: 1180, deviceScaleFactor: 2, mobile: true },
    tiny: { width: 320, height: 240, deviceScaleFactor: 2, mobile: true },
    // Screens of one device pixel per CSS pixel, on which the window is drawn smaller than one
    // device pixel a pixel: a plain phone both ways up, and a browser window half as wide as
    // a 1920-pixel screen.
    phoneLandscapeLow: { width: 844, height: 390, deviceScaleFactor: 1, mobile: true },
    phonePortraitLow: { width: 390, height: 844, deviceScaleFactor: 1, mobile: true },
    halfScreen: { width: 1100, height: 640, deviceScaleFactor: 1, mobile: false },
};
const named = (screen) => `${screen.width} × ${screen.height}`;


// The page in a browser context of its own, on a screen of its own: its DevTools session, the
// arrangement the window published and where the canvas lies.
class View {
    constructor(devtools, ids) {
        this.devtools = devtools;
        Object.assign(this, ids);
    }
    page(method, params) {
        return this.devtools.send(method, params, this.sessionId);
    }
    async evaluate(expression) {
        const { result, exceptionDetails } = await this.page("Runtime.evaluate",
            { expression, returnByValue: true, awaitPromise: true });
        if (exceptionDetails) {
            const { exception = {}, text } = exceptionDetails;
            throw new Error(`${expression}: ${exception.description || text}`);
        }
        return result.value;
    }
    async setScreen(screen) {
        this.dsf = screen.deviceScaleFactor;
        const upright = screen.height > screen.width;
        await this.page("Emulation.setDeviceMetricsOverride", { ...screen,
            ...(screen.mobile ? { screenOrientation: upright
                ? { type: "portraitPrimary", angle: 0 } : { type: "landscapePrimary", angle: 90 } }
                : {}) });
        if (screen.mobile)
            await this.page("Emulation.setTouchEmulationEnabled",
                { enabled: true, maxTouchPoints: 5 });
    }
    // Waits until the window is drawn, then reads where it lies. A page being replaced (on a
    // reload) answers nothing, or an error, until the new one runs.
    async waitForWindow() {
        for (let waited = 0; ; waited += 50) {
            const [painted, note] = await this.evaluate("[window.znakovitFirstPaint, "
                + "(document.getElementById('note-text') || {}).textContent]").catch(() => []);
            if (typeof painted === "number") {
                await sleep(300); // the last responses' accounting
                await this.measure();
                return painted;
            }
            if (waited > 60000 || /не запустилась|остановилась|закрыта/.test(note || ""))
                throw new Error("the window was not drawn; the page says: "
                    + (note == null ? "nothing, it is not ours" : note));
            await sleep(50);
        }
    }
    // Waits (20 s at most) until the page's service worker runs.
    async workerRunning() {
        const running = await this.evaluate("Promise.race([navigator.serviceWorker.ready"
            + ".then(() => true), new Promise((done) => setTimeout(done, 20000, false))])");
        if (!running)
            throw new Error("the service worker did not start within 20 s");
    }
    async measure() {
        Object.assign(this, JSON.parse(await this.evaluate(`JSON.stringify({
            canvas: document.getElementById("canvas").getBoundingClientRect(),
            width: innerWidth, height: innerHeight, zoom: visualViewport.scale,
            scrollWidth: document.documentElement.scrollWidth,
            scrollHeight: document.documentElement.scrollHeight,
            arranged: window.znakovitArranged, layout: window.znakovitLayout || null })`)));
        if (!this.layout || !this.arranged)
            throw new Error("the window told the page no arrangement (window.znakovitLayout, "
                + "the event znakovit-arranged)");
    }
    // Waits for an arrangement, published after the `after`-th one.
    async waitForArrangement(arrangement, after) {
        for (let waited = 0; waited < 5000; waited += 100) {
            await this.measure();
            if (this.arranged > after && this.layout.arrangement === arrangement)
                return;
            await sleep(100);
        }
        throw new Error(`the window took no ${arrangement} arrangement `
            + `(${this.arranged} arrangements, the last ${this.layout.arrangement})`);
    }
    rect(name) {
        const rect = this.layout.controls[name];
        if (!rect)
            throw new Error(`the window did not publish ${name}`);
        return rect;
    }
    // Where a control lies in a screenshot, in its pixels.
    area(name) {
        const [x, y, w, h] = this.rect(name);
        const d = this.dsf;
        return { x: (this.canvas.left + x) * d, y: (this.canvas.top + y) * d, w: w * d, h: h * d };
    }
    // A control's centre in CSS pixels of the page, where input events are aimed.
    centre(name) {
        const [x, y, w, h] = this.rect(name);
        return { x: this.canvas.left + x + w / 2, y: this.canvas.top + y + h / 2 };
    }
    async shot(file) {
        const { data } = await this.page("Page.captureScreenshot", { format: "png" });
        const bytes = Buffer.from(data, "base64");
        if (file) {
            fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
            fs.writeFileSync(file, bytes);
        }
        return decodePng(bytes);
    }
    poll(ready, file) {
        return poll(this, ready, file);
    }
    async click(name) {
        const { x, y } = this.centre(name);
        for (const type of ["mouseMoved", "mousePressed", "mouseReleased"])
            await this.page("Input.dispatchMouseEvent", { type, x, y, button: "left",
                buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
    }
    async tap(name) {
        await this.touch("touchStart", name);
        await sleep(50);
        await this.touch("touchEnd");
    }
    // A finger: put down on a control, drawn in a straight line to another in small steps,
    // lifted where it is.
    async touch(type, name) {
        if (name)
            this.finger = this.centre(name);
        await this.page("Input.dispatchTouchEvent",
            { type, touchPoints: type === "touchEnd" ? [] : [{ ...this.finger, id: 1 }] });
    }
    async slide(to, steps = 10) {
        const [a, b] = [this.finger, this.centre(to)];
        for (let step = 1; step <= steps; ++step) {
            await sleep(20);
            this.finger = { x: a.x + (b.x - a.x) * step / steps,
                y: a.y + (b.y - a.y) * step / steps };
            await this.touch("touchMove");
        }
    }
    // What keeps the window from fitting the screen: the page zoomed or scrolling, the canvas
    // or a control outside the viewport, or (with `fills`) a canvas smaller than it.
    misfits(fills) {
        const problems = [];
        const { canvas, width, height } = this;
        const outside = (x, y, w, h) =>
            x < -0.5 || y < -0.5 || x + w > width + 0.5 || y + h > height + 0.5;
        if (this.zoom !== 1)
            problems.push(`the page is zoomed to ${this.zoom}`);
        if (this.scrollWidth > width || this.scrollHeight > height)
            problems.push(`the page is ${this.scrollWidth} × ${this.scrollHeight}, it scrolls`);
        if (outside(canvas.left, canvas.top, canvas.width, canvas.height))
            problems.push(`the canvas at ${canvas.left}, ${canvas.top} is `
                + `${canvas.width} × ${canvas.height}`);
        if (fills && (Math.abs(canvas.left) > 0.5 || Math.abs(canvas.top) > 0.5
            || Math.abs(canvas.width - width) > 1 || Math.abs(canvas.height - height) > 1))
            problems.push(`the canvas is ${canvas.width} × ${canvas.height}, not the viewport`);
        for (const name of controlNames) {
            const rect = this.layout.controls[name];
            if (!rect)
                problems.push(`${name} is not published`);
            else if (outside(canvas.left + rect[0], canvas.top + rect[1], rect[2], rect[3]))
                problems.push(`${name} at [${rect.map((v) => v.toFixed(1))}]`);
        }
        return problems;
    }
    // The page as assistive technology reads it: Chromium's accessibility tree, less what it
    // ignores, each node with its role, name, description and states.
    async readerTree() {
        await this.page("Accessibility.enable");
        const { nodes } = await this.page("Accessibility.getFullAXTree");
        const value = (field) => (field && field.value) || "";
        return nodes.filter((node) => !node.ignored).map((node) => ({
            role: value(node.role), name: value(node.name), description: value(node.description),
            ...Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value])),
        }));
    }
    // A screen reader's press on the element that stands for a control (a click, as
    // VoiceOver's and TalkBack's double tap sends it).
    async readerPress(key) {
        const selector = key.startsWith("box:") ? "#mirror [role=alertdialog] button"
            : `#mirror [data-key="${key}"]`;
        const found = await this.evaluate(`(() => {
            const element = [...document.querySelectorAll('${selector}')]
                .find((e) => e.dataset.key === "${key}" || "box:" + e.textContent === "${key}");
            if (element)
                element.click();
            return !!element;
        })()`);
        if (!found)
            throw new Error(`the page has no element for ${key}`);
    }
    // axe-core's violations on the page as it stands (the library injected once).
    async axeViolations() {
        if (!fs.existsSync(axeCore))
            throw new Error(`no axe-core at ${axeCore}: .ci/web installs it (AXE_CORE=path)`);
        if (!await this.evaluate("!!window.axe"))
            await this.evaluate(fs.readFileSync(axeCore, "utf8"));
        return this.evaluate("axe.run(document).then((result) => result.violations.map("
            + "(v) => v.id + ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'))");
    }
    async closePage() {
        await this.devtools.send("Target.closeTarget", { targetId: this.targetId });
    }
    // Closes the page, and the context it opened.
    async close() {
        await this.closePage();
        if (this.ownsContext)
            await this.devtools.send("Target.disposeBrowserContext",
                { browserContextId: this.browserContextId });
    }
}

// Counts the window's arrangements as the page hears of them, from the page's first script on.
const countArrangements = "window.znakovitArranged = 0; window.addEventListener("
    + "'znakovit-arranged', () => { ++window.znakovitArranged; });";

// Opens the page in a browser context of its own (as a fresh profile: no cache, no service
// worker) on the given screen and, unless told not to, waits until the window is drawn.
// Chromium installs no site from such a context: `context` "default" opens the page in the
// profile's default context instead, fresh too if only one page ever opens there; the id of
// another page's context opens it beside that page.
async function open(devtools, url, screen, { script = "", wait = true, context } = {}) {
    const { browserContextId } = context === undefined
        ? await devtools.send("Target.createBrowserContext")
        : { browserContextId: context === "default" ? undefined : context };
    const { targetId } = await devtools.send("Target.createTarget",
        { url: "about:blank", browserContextId });
    const { sessionId } = await devtools.send("Target.attachToTarget",
        { targetId, flatten: true });
    const view = new View(devtools, { browserContextId, targetId, sessionId,
        ownsContext: context === undefined });
    view.bytes = 0;
    const count = (message) => {
        if (message.sessionId === sessionId && message.method === "Network.loadingFinished")
            view.bytes += message.params.encodedDataLength;
    };
    devtools.listeners.push(count);
    // What the page prints to its console (the program's warnings among it), for good.
    view.console = [];
    devtools.listeners.push((message) => {
        if (message.sessionId === sessionId && message.method === "Runtime.consoleAPICalled")
            view.console.push(`${message.params.type}: `
                + message.params.args.map((arg) => arg.value ?? arg.description).join(" "));
    });
    await view.setScreen(screen);
    await view.page("Runtime.enable");
    await view.page("Network.enable");
    await view.page("Page.enable");
    await view.page("Page.addScriptToEvaluateOnNewDocument",
        { source: countArrangements + script });
    await view.page("Page.navigate", { url });
    if (wait)
        view.painted = await view.waitForWindow();
    devtools.listeners.splice(devtools.listeners.indexOf(count), 1);
    return view;
}

// Below this, in the mean difference of a control's cells, a window drawn at one device pixel
// a pixel is drawn as at two.
const drawnAlikeBelow = 12;

// A tap on letter `index` studies it: that letter alone is framed, and the place of its name
// picture, which showed the banner, shows the picture.
async function studies(view, index, label, file) {
    const picture = namePicture(index);
    const missing = nameShown(view, await view.shot(), index, picture);
    await view.tap(`imgBukv(${index})`);
    let framed, shown;
    await view.poll((shot) => {
        framed = framedLetters(shot, view);
        shown = nameShown(view, shot, index, picture);
        return framed.length === 1 && framed[0] === index && shown < nameShownBelow;
    }, file);
    console.log(`${label}: a tap on letter ${index} framed ${JSON.stringify(framed)}; its `
        + `name picture differs by ${missing.toFixed(1)} before, ${shown.toFixed(1)} after`);
    if (missing <= nameMissingAbove)
        throw new Error(`${label}: the name picture of letter ${index} was on show before`);
    if (framed.length !== 1 || framed[0] !== index || shown >= nameShownBelow)
        throw new Error(`${label}: the tap on letter ${index} did not study it`);
}

// What the page printed as a warning or an error: nothing, or the check fails.
function quiet(view, label) {
    const said = view.console.filter((line) => /^(warning|error|assert)/.test(line));
    if (said.length)
        throw new Error(`${label}: the page printed ${said.slice(0, 3).join(" | ")}`);
}

// Waits (5 s at most) until the window's box is up, or with `up` false, gone; its place.
async function box(view, label, up = true) {
    for (let waited = 0; waited < 5000; waited += 100) {
        await view.measure();
        if (view.layout.windows.length > 0 === up)
            return view.layout.windows[0];
        await sleep(100);
    }
    throw new Error(`${label}: the box ${up ? "did not open" : "stayed up"}`);
}

// The canvas and every control within the screen, the arrangement the one expected.
function fits(view, screen, arrangement, label) {
    const problems = view.misfits(screen.mobile);
    const { layout } = view;
    if (layout.arrangement !== arrangement)
        problems.unshift(`the arrangement is ${layout.arrangement}, not ${arrangement}`);
    console.log(`${label}: ${layout.arrangement} at scale ${layout.scale.toFixed(3)}, canvas `
        + `${view.canvas.width} × ${view.canvas.height}, `
        + (problems.length ? problems.slice(0, 4).join("; ") : "all controls inside"));
    if (problems.length)
        throw new Error(`${label}: the window does not fit the screen`);
}

// A second build of the site in `folder`: the site's own, but for its page, which carries
// the title "2: …", and so for its service worker's list.
function copySecondBuild(folder) {
    fs.cpSync(path.resolve(siteArg), folder, { recursive: true });
    const page = path.join(folder, "index.html");
    fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("<title>", "<title>2: "));
    for (const twin of [".gz", ".br"])
        fs.rmSync(page + twin, { force: true });
    execFileSync(path.join(__dirname, "stamp-worker.sh"), [folder], { stdio: "ignore" });
}

async function main() {
    const server = await serve(path.resolve(siteArg));
    const url = `http://127.0.0.1:${server.address().port}/`;
    // The files the server was asked for, in order.
    const requests = [];
    server.on("request", (request) => requests.push(new URL(request.url, url).pathname));
    const devtools = launch();

    const times = [], sizes = [];
    let last;
    for (let i = 0; i < loads; ++i) {
        if (last)
            await last.close();
        last = await open(devtools, url, screens.desktop);
        times.push(last.painted);
        sizes.push(last.bytes);
        console.log(`load ${i + 1}: first paint ${last.painted.toFixed(0)} ms, `
            + `${(last.bytes / 1048576).toFixed(2)} MB transferred`);
    }
    console.log(`median of ${loads}: first paint ${median(times).toFixed(0)} ms, `
        + `${(median(sizes) / 1048576).toFixed(2)} MB transferred`);

    // Where the page has room, the window sits at its own size in it, never stretched.
    const { canvas, layout } = last;
    if (canvas.width !== 1190 || canvas.height !== 552 || layout.scale !== 1)
        throw new Error(`the window is ${canvas.width} × ${canvas.height} CSS pixels, `
            + `at scale ${layout.scale}`);
    fits(last, screens.desktop, "landscape", `desktop ${named(screens.desktop)}`);
    // The page may be zoomed: the window keeps the finger by touch-action alone.
    const viewport = await last.evaluate("document.querySelector('meta[name=viewport]').content");
    console.log(`viewport: ${viewport}`);
    if (/user-scalable\s*=\s*(no|0)|maximum-scale/.test(viewport))
        throw new Error("the page forbids zooming it");

    // A click on the first letter shows its name picture, pixel for pixel.
    const name = namePicture(0, "");
    const nameArea = last.area("imgWhat(0)");
    const missing = difference(await last.shot(beforePng), nameArea, name);
    await last.click("imgBukv(0)");
    let shown;
    await last.poll((shot) => (shown = difference(shot, nameArea, name)) <= 6, afterPng);
    console.log(`name picture: mean difference ${missing.toFixed(1)} before the click, `
        + `${shown.toFixed(1)} after`);
    if (missing <= 10)
        throw new Error("the name picture was on show before the click");
    if (shown > 6)
        throw new Error("the click on the first letter did not show its name picture");

    // A wrong answer: letter 0, which is never asked. While its box is up the window shows
    // the click as it was made (letter 0 framed) and takes no other click; after OK the asked
    // letter is framed with its name picture, as on the desktop.
    const [boxPng, okPng] = ["screenshot-web-box.png", "screenshot-web-box-ok.png"]
        .map((name) => path.join(path.dirname(afterPng), name));
    const framedAfter = async (file, ready) => {
        let framed = [];
        await last.poll((shot) => ready(framed = framedLetters(shot, last)), file);
        return framed;
    };
    await last.click("cmdCheck");
    await framedAfter(boxPng, (framed) => framed.length === 0);
    await last.click("imgBukv(0)");
    await sleep(500);
    await last.click("imgBukv(48)");
    const whileUp = await framedAfter(boxPng, (framed) => framed.length > 0);
    console.log(`wrong answer, box up: framed ${JSON.stringify(whileUp)}`);
    if (JSON.stringify(whileUp) !== "[0]")
        throw new Error("with the box up the window should show letter 0 framed, as clicked");
    for (const type of ["keyDown", "keyUp"])
        await last.page("Input.dispatchKeyEvent", { type, key: "Enter", code: "Enter",
            windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13,
            ...(type === "keyDown" ? { text: "\r", unmodifiedText: "\r" } : {}) });
    const afterOk = await framedAfter(okPng, (framed) => !framed.includes(0));
    console.log(`after OK: framed ${JSON.stringify(afterOk)}`);
    if (afterOk.length !== 1 || afterOk[0] === 0)
        throw new Error("after OK the asked letter alone should be framed");
    const askedShown = difference(decodePng(fs.readFileSync(okPng)),
        last.area(`imgWhat(${afterOk[0]})`), namePicture(afterOk[0], ""));
    if (askedShown > 6)
        throw new Error(`after OK the name picture of letter ${afterOk[0]} is not shown`);
    await last.close();

    // The desktop screenshot is the one in docs/, pixel for pixel: the screen readers'
    // elements over the canvas are not seen.
    {
        const [shot, kept] = [beforePng, path.join(__dirname, "..", "..", "docs",
            "screenshot-web.png")].map((file) => decodePng(fs.readFileSync(file)));
        let differ = shot.width !== kept.width || shot.height !== kept.height;
        for (let y = 0; !differ && y < shot.height; ++y)
            for (let x = 0; !differ && x < shot.width; ++x)
                differ = shot.rgb(x, y).some((v, c) => v !== kept.rgb(x, y)[c]);
        console.log(`desktop screenshot ${differ ? "differs from" : "is"} docs/screenshot-web.png`);
        if (differ)
            throw new Error("the page at the desktop size no longer looks as docs/screenshot-web.png");
    }

    // Screen readers: the page holds the window's controls as the desktop's bridge shows them,
    // and a press through them acts as a click does, never under the box. axe-core finds no
    // fault at start, after a letter is studied, with the box up and in the truths.
    for (const [screen, letter] of [[screens.desktop, 5], [screens.phonePortrait, 40]]) {
        const label = `screen reader ${named(screen)}`;
        const view = await open(devtools, url, screen);
        const faults = [];
        const axe = async (when) => {
            const violations = await view.axeViolations();
            faults.push(...violations.map((v) => `${when}: ${v}`));
            return violations.length;
        };
        const cells = (tree) => tree.filter((node) => node.role === "gridcell");
        const selected = (tree) => cells(tree).filter((node) => node.selected)
            .map((node) => node.name);
        let tree = await view.readerTree();
        const letters = cells(tree);
        const letterNames = letters.map((node) => node.name);
        const numbers = letters.filter((node) => /^Число: \d+$/.test(node.description));
        const actionable = (tree) => tree.filter((node) => ["button", "gridcell", "radio"]
            .includes(node.role) && !node.disabled).map((node) => `${node.role} ${node.name}`);
        // Their access keys from the page itself: Chromium's tree garbles them.
        const buttons = await view.evaluate("[...document.querySelectorAll('#mirror button')]"
            + ".map((b) => `${b.textContent} (${b.getAttribute('aria-keyshortcuts')})`)");
        console.log(`${label}: ${letters.filter((node) => node.name).length} named letters, `
            + `${numbers.length} with their numbers, ${tree.filter((n) => n.role === "radio").length} `
            + `options, buttons ${buttons.join(", ")}; axe: ${await axe("at start")} violations`);
        if (letters.length !== 49 || letters.some((node) => !node.name) || numbers.length !== 27
            || buttons.length !== 2 || tree.some((node) => node.role === "radio"))
            throw new Error(`${label}: the page does not read as the window shows`);

        // A press on a letter studies it, as a click does, in the pixels and in the tree.
        await view.readerPress(`imgBukv(${letter})`);
        let framed;
        await view.poll((shot) => JSON.stringify(framed = framedLetters(shot, view))
            === `[${letter}]`);
        tree = await view.readerTree();
        console.log(`${label}: a press on letter ${letter} framed ${JSON.stringify(framed)}, `
            + `the tree selects ${JSON.stringify(selected(tree))}; axe: `
            + `${await axe("after a study")} violations`);
        if (JSON.stringify(framed) !== `[${letter}]`
            || JSON.stringify(selected(tree)) !== JSON.stringify([letterNames[letter]]))
            throw new Error(`${label}: the press on letter ${letter} did not study it`);

        // The box: a modal alert dialog with its text and OK, nothing else to press; a press
        // on a letter meanwhile does nothing, and OK through the page ends the answer.
        await view.readerPress("cmdCheck");
        await sleep(300);
        await view.readerPress("imgBukv(0)");
        await box(view, label);
        await sleep(300);
        tree = await view.readerTree();
        const dialog = tree.find((node) => node.role === "alertdialog");
        const boxActions = actionable(tree);
        await view.evaluate("window.znakovitPress('imgBukv(7)')");
        await view.readerPress("imgBukv(8)");
        await sleep(500);
        const underBox = framedLetters(await view.shot(), view);
        console.log(`${label}: the box reads ${dialog ? `as «${dialog.name}», «${dialog.description}»`
            + `${dialog.modal ? ", modal" : ""}` : "as nothing"}; to press: ${boxActions.join(", ")}; `
            + `presses on letters 7 and 8 framed ${JSON.stringify(underBox)}; axe: `
            + `${await axe("with the box up")} violations`);
        if (!dialog || !dialog.modal || !/Не правильно/.test(dialog.description)
            || JSON.stringify(boxActions) !== '["button OK"]' || JSON.stringify(underBox) !== "[0]")
            throw new Error(`${label}: the box does not read as a modal dialog that alone acts`);
        // On the phone through the tree; at the desktop by Escape, which the box takes as the
        // canvas did before the box had the focus.
        if (screen.mobile)
            await view.readerPress("box:OK");
        else
            for (const type of ["rawKeyDown", "keyUp"])
                await view.page("Input.dispatchKeyEvent", { type, key: "Escape", code: "Escape",
                    windowsVirtualKeyCode: 27, nativeVirtualKeyCode: 27 });
        await box(view, label, false);
        await view.poll((shot) => (framed = framedLetters(shot, view)).length === 1
            && framed[0] !== 0);
        tree = await view.readerTree();
        console.log(`${label}: ${screen.mobile ? "OK through the page" : "Escape"}: framed ${JSON.stringify(framed)}, the tree `
            + `selects ${JSON.stringify(selected(tree))}`);
        if (framed.length !== 1 || framed[0] === 0
            || JSON.stringify(selected(tree)) !== JSON.stringify([letterNames[framed[0]]]))
            throw new Error(`${label}: the box, closed so, did not end the answer`);

        // The truths: the line under the pointer selected, its sentence there to read.
        await view.readerPress("cmdAzbIst");
        await sleep(300);
        const { x, y } = view.centre("imgBukv(8)");
        await view.page("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
        await view.poll((shot) => framedLetters(shot, view).length === 7);
        tree = await view.readerTree();
        const sentence = await view.evaluate(
            "document.querySelector('#mirror [data-key=lblAzbIst]').textContent");
        const options = tree.filter((node) => node.role === "radio")
            .map((node) => node.name + (node.checked === "true" || node.checked === true ? " ✓" : ""));
        const row = letterNames.slice(7, 14);
        console.log(`${label}: truths, the pointer on letter 8: the tree selects `
            + `${selected(tree).length} letters, options ${options.join(", ")}; «${sentence}»; `
            + `axe: ${await axe("in the truths")} violations`);
        if (JSON.stringify(selected(tree)) !== JSON.stringify(row) || !sentence
            || !tree.some((node) => node.name === sentence) || options.length !== 3)
            throw new Error(`${label}: the truths do not read as the window shows them`);
        if (faults.length)
            throw new Error(`${label}: axe-core found ${faults.join("; ")}`);
        await view.close();
    }

    // Phones and a tablet, with touch. Each screen in a fresh context: the window must fit it
    // whole in the arrangement its shape asks for, and a tap must study a letter.
    const shots = path.dirname(afterPng);
    const devices = [
        ["phone on its side", screens.phoneLandscape, "landscape", 10,
            "screenshot-web-phone-landscape.png"],
        ["phone upright", screens.phonePortrait, "portrait", 40,
            "screenshot-web-phone-portrait.png"],
        ["tablet upright", screens.tabletPortrait, "portrait", 26,
            "screenshot-web-tablet-portrait.png"],
    ];
    for (const [what, screen, arrangement, letter, file] of devices) {
        const label = `${what} ${named(screen)}`;
        const view = await open(devtools, url, screen,
            screen === screens.phoneLandscape ? { context: "default" } : {});
        fits(view, screen, arrangement, label);
        const [, , w, h] = view.rect("imgBukv(0)");
        console.log(`${label}: a letter is ${w.toFixed(1)} × ${h.toFixed(1)} CSS px`);
        await studies(view, letter, label, path.join(shots, file));
        if (screen === screens.phoneLandscape) {
            // Installable: Chromium finds nothing missing in the manifest, the icons and the
            // service worker, once that is running.
            await view.workerRunning();
            const { installabilityErrors } = await view.page("Page.getInstallabilityErrors");
            const { errors } = await view.page("Page.getAppManifest");
            const all = [...installabilityErrors.map((e) => e.errorId),
                ...errors.map((e) => e.message)];
            console.log(`installable: ${all.length ? all.join("; ") : "no errors"}`);
            if (all.length)
                throw new Error("Chromium would not install the site");
        }
        await view.close();
    }

    // In the alphabet truths a finger drawn from letter 0 to letter 24 frames the line under
    // it letter by letter: row 1 over letter 8, row 2 over 16, row 3 over 24, each alone;
    // lifting it clicks nothing, so row 3 stays.
    for (const screen of [screens.phonePortrait, screens.phoneLandscape]) {
        const label = `truths ${named(screen)}`;
        const view = await open(devtools, url, screen);
        // The button's caption changes with the mode: wait for that before the finger.
        const area = whole(view.area("cmdAzbIst"));
        const before = crop(await view.shot(), area);
        await view.tap("cmdAzbIst");
        await view.poll((shot) => difference(shot, area, before, 8, 4) > 0);
        const row = (index) => JSON.stringify(Array.from({ length: 7 },
            (_, i) => 7 * Math.floor(index / 7) + i));
        const seen = [];
        let framed;
        await view.touch("touchStart", "imgBukv(0)");
        for (const index of [8, 16, 24]) {
            await view.slide(`imgBukv(${index})`);
            await view.poll((shot) =>
                JSON.stringify(framed = framedLetters(shot, view)) === row(index));
            seen.push(framed);
        }
        await view.touch("touchEnd");
        await sleep(500);
        const lifted = framedLetters(await view.shot(), view);
        console.log(`${label}: a finger over letters 8, 16 and 24 framed `
            + `${seen.map((f) => JSON.stringify(f)).join(", ")}; lifted, ${JSON.stringify(lifted)}`);
        if (seen.some((f, i) => JSON.stringify(f) !== row(8 * (i + 1)))
            || JSON.stringify(lifted) !== row(24))
            throw new Error(`${label}: the frames did not follow the finger row by row`);
        await view.close();
    }

    // A turn keeps what the window shows: a letter studied upright is still framed, with
    // its name picture, once the phone lies on its side.
    {
        const label = "turn";
        const view = await open(devtools, url, screens.phonePortrait);
        await studies(view, 33, `${label}, upright`, undefined);
        const arranged = view.arranged;
        await view.setScreen(screens.phoneLandscape);
        await view.waitForArrangement("landscape", arranged);
        let framed, shown;
        await view.poll((shot) => {
            framed = framedLetters(shot, view);
            shown = nameShown(view, shot, 33);
            return JSON.stringify(framed) === "[33]" && shown < nameShownBelow;
        });
        console.log(`${label}: on its side ${view.layout.arrangement}, framed `
            + `${JSON.stringify(framed)}, name picture 33 differs by ${shown.toFixed(1)}`);
        if (JSON.stringify(framed) !== "[33]" || shown >= nameShownBelow)
            throw new Error(`${label}: letter 33 and its name are not shown after the turn`);
        fits(view, screens.phoneLandscape, "landscape", `${label}, on its side`);
        await view.close();
    }

    // A screen too small even for the window scaled: the whole window, smaller still.
    {
        const view = await open(devtools, url, screens.tiny);
        fits(view, screens.tiny, "landscape", `small screen ${named(screens.tiny)}`);
        await view.close();
    }

    // A turn with the self-test's box up: the box follows the window onto the screen, centred
    // at the new scale and wholly on it, and a tap on its OK ends the answer as on the
    // desktop: the asked letter alone framed, with its name picture. Nothing is printed.
    {
        const label = "turn with the box up";
        const view = await open(devtools, url, screens.phonePortrait);
        await view.tap("cmdCheck");
        await sleep(500);
        await view.tap("imgBukv(0)");
        const upright = await box(view, label);
        const arranged = view.arranged;
        await view.setScreen(screens.phoneLandscape);
        await view.waitForArrangement("landscape", arranged);
        await sleep(300);
        const turned = await box(view, label);
        await view.shot(path.join(shots, "screenshot-web-box-turned.png"));
        const ok = turned.buttons.OK;
        const { width, height } = view.canvas;
        const inside = ([x, y, w, h]) => x >= -0.5 && y >= -0.5 && x + w <= width + 0.5
            && y + h <= height + 0.5;
        const at = (rect) => `[${rect.map((v) => v.toFixed(0))}]`;
        console.log(`${label}: upright the box at ${at(upright.frame)}; on its side, on a canvas `
            + `of ${width} × ${height}, at ${at(turned.frame)}, OK at ${ok ? at(ok) : "none"}`);
        if (!ok || !inside(turned.frame) || !inside(ok))
            throw new Error(`${label}: the box does not lie wholly on the screen`);
        view.finger = { x: view.canvas.left + ok[0] + ok[2] / 2,
            y: view.canvas.top + ok[1] + ok[3] / 2 };
        await view.touch("touchStart");
        await sleep(50);
        await view.touch("touchEnd");
        await box(view, label, false);
        let framed, shown;
        await view.poll((shot) => {
            framed = framedLetters(shot, view);
            shown = framed.length === 1 ? nameShown(view, shot, framed[0]) : Infinity;
            return framed.length === 1 && framed[0] !== 0 && shown < nameShownBelow;
        });
        console.log(`${label}: after OK framed ${JSON.stringify(framed)}, its name picture `
            + `differs by ${shown.toFixed(1)}`);
        if (framed.length !== 1 || framed[0] === 0 || shown >= nameShownBelow)
            throw new Error(`${label}: OK did not end the answer`);
        quiet(view, label);
        await view.close();
    }

    // Below one device pixel a pixel the window is drawn whole, only smaller: on a screen of
    // one device pixel per CSS pixel it looks, control by control, as the same window drawn at
    // two and halved does, compared in cells of 3 × 3 pixels, at the best of the places up to
    // one pixel away (the two drawings round each control's place each in their own way). A
    // letter cut off or missing, a title cut short or a button half drawn differs by far more
    // than the two smoothings do. No warning is printed on the way.
    for (const [what, screen, arrangement] of [
        ["phone on its side", screens.phoneLandscapeLow, "landscape"],
        ["phone upright", screens.phonePortraitLow, "portrait"],
        ["half a screen", screens.halfScreen, "landscape"]]) {
        const label = `${what} ${named(screen)} at one device pixel a pixel`;
        const low = await open(devtools, url, screen);
        fits(low, screen, arrangement, label);
        const high = await open(devtools, url, { ...screen, deviceScaleFactor: 2 });
        const lowShot = await low.shot(path.join(shots,
            `screenshot-web-${screen.width}x${screen.height}-1x.png`));
        const halfShot = halved(await high.shot());
        let worst = { name: "", by: 0 };
        for (const name of controlNames) {
            const area = whole(low.area(name));
            if (area.w < 3 || area.h < 3)
                continue;
            const twin = crop(halfShot, area);
            const by = Math.min(...[-1, 0, 1].flatMap((dx) => [-1, 0, 1].map((dy) =>
                difference(lowShot, { ...area, x: area.x + dx, y: area.y + dy }, twin,
                    Math.floor(area.w / 3), Math.floor(area.h / 3)))));
            if (by > worst.by)
                worst = { name, by };
        }
        console.log(`${label}: scale ${low.layout.scale.toFixed(3)}, the control furthest from `
            + `the window drawn at two, ${worst.name}, differs by ${worst.by.toFixed(1)}`);
        if (worst.by > drawnAlikeBelow)
            throw new Error(`${label}: the window is not drawn as at two device pixels a pixel`);
        quiet(low, label);
        await low.close();
        await high.close();
    }

    // A lost WebGL context, as a phone takes it from a page sent to the background: once it
    // is given back, the page starts the program afresh, and the window is drawn again and
    // studies a letter. Where no context comes back and none can be had, the page says so in
    // its own sentence and does not start again.
    {
        const label = "lost context";
        const view = await open(devtools, url, screens.phonePortrait);
        const lose = (then) => view.evaluate(`(() => {
            const canvas = document.getElementById("canvas");
            const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
            const lose = gl && gl.getExtension("WEBGL_lose_context");
            if (!lose)
                return false;
            window.znakovitFirstPaint = undefined;
            window.znakovitSamePage = true;
            lose.loseContext();
            ${then};
            return true;
        })()`);
        if (!await lose("setTimeout(() => lose.restoreContext(), 300)"))
            throw new Error(`${label}: the canvas has no WebGL context to lose`);
        const painted = await view.waitForWindow();
        const restarted = !await view.evaluate("window.znakovitSamePage === true");
        console.log(`${label}: the context given back, the page ${restarted ? "started again"
            : "did not start again"}, the window drawn at ${painted.toFixed(0)} ms`);
        await studies(view, 12, label, path.join(shots, "screenshot-web-context-restored.png"));
        await lose("HTMLCanvasElement.prototype.getContext = () => null");
        let note = "";
        for (let waited = 0; waited < 8000 && !/WebGL/.test(note); waited += 200) {
            await sleep(200);
            note = await view.evaluate("document.getElementById('note').hidden ? '' : "
                + "document.getElementById('note-text').textContent");
        }
        const same = await view.evaluate("window.znakovitSamePage === true");
        console.log(`${label}: with no context to be had the page says «${note}»`
            + (same ? "" : ", and started again"));
        if (!restarted || !/^Браузер отнял у страницы графику WebGL/.test(note) || !same)
            throw new Error(`${label}: the page did not recover from the lost context as it should`);
        await view.close();
    }

    // Offline: once the service worker is running, a reload with no network shows the window
    // from its cache, without asking the server for a single file of the site, and a tap
    // still studies a letter.
    {
        const label = "offline";
        // The browser refuses to keep the site for good; the page asks once, and goes on.
        const view = await open(devtools, url, screens.phoneLandscape, { script: `
            if (navigator.storage)
                navigator.storage.persist = async () => {
                    window.znakovitPersistAsked = (window.znakovitPersistAsked || 0) + 1;
                    return false;
                };` });
        await view.workerRunning();
        const asks = await view.evaluate("new Promise((done) => { const wait = () => "
            + "window.znakovitPersistAsked ? done(window.znakovitPersistAsked) : "
            + "setTimeout(wait, 100); wait(); setTimeout(done, 5000, 0); })");
        console.log(`${label}: persistent storage asked for ${asks} time(s), refused`);
        if (asks !== 1)
            throw new Error(`${label}: the page did not ask once to keep its storage`);
        const kept = await view.evaluate(`(async () => {
            const names = await caches.keys();
            const sizes = await Promise.all(names.map(async (name) =>
                (await (await caches.open(name)).keys()).length));
            return names.map((name, i) => name + " (" + sizes[i] + " files)").join(", ");
        })()`);
        await view.page("Network.emulateNetworkConditions",
            { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        const asked = requests.length;
        await view.evaluate("window.znakovitFirstPaint = undefined");
        await view.page("Page.reload");
        const painted = await view.waitForWindow();
        const served = await view.evaluate("!!navigator.serviceWorker.controller");
        const fetched = requests.slice(asked).filter((file) => file !== "/service-worker.js");
        console.log(`${label}: cache ${kept}; the reload drew the window at ${painted.toFixed(0)} `
            + `ms, ${served ? "served by the service worker" : "not served by the worker"}, `
            + `${fetched.length ? "fetched " + fetched.join(" ") : "no file from the server"}`);
        if (!served || fetched.length)
            throw new Error(`${label}: the site did not open from the service worker's cache`);
        await studies(view, 5, label, undefined);
        await view.close();
    }

    // A browser without WebGL is told so in a sentence of the page's own (not Qt's loader's
    // English error), and the program is not loaded.
    {
        const asked = requests.length;
        const view = await open(devtools, url, screens.desktop, { wait: false,
            script: "HTMLCanvasElement.prototype.getContext = () => null;" });
        let note = "";
        const told = /^Для работы программы нужна графика WebGL/;
        for (let waited = 0; waited < 10000 && !/WebGL/.test(note); waited += 100) {
            await sleep(100);
            note = await view.evaluate("document.getElementById('note').hidden ? '' : "
                + "document.getElementById('note-text').textContent");
        }
        await sleep(500);
        const program = requests.slice(asked).filter((file) => /\/znakovit-\w+\.(js|wasm)$/.test(file));
        console.log(`no WebGL: the page says «${note}»`
            + (program.length ? `, and fetched ${program.join(" ")}` : ""));
        if (!told.test(note) || program.length)
            throw new Error("without WebGL the page must say so and not load the program");
        await view.close();
    }

    // What the server lets browsers keep: the files named by the hash of their bytes for
    // good, the others (the page, the manifest, the service worker) only until they have
    // asked again.
    {
        const caching = {};
        for (const file of fs.readdirSync(siteArg)) {
            if (/\.(br|gz)$/.test(file) || !fs.statSync(path.join(siteArg, file)).isFile())
                continue;
            caching[file] = await new Promise((resolve, reject) => http.request(url + file,
                { method: "HEAD" }, (response) => resolve(response.headers["cache-control"]))
                .on("error", reject).end());
        }
        const lasting = Object.keys(caching).filter((file) => /immutable/.test(caching[file]));
        console.log(`kept for good: ${lasting.join(" ")}; asked again: `
            + Object.keys(caching).filter((file) => caching[file] === "no-cache").join(" "));
        if (lasting.length !== 3 || !lasting.every((file) => /-[0-9a-f]{12}\.(js|wasm)$/.test(file))
            || Object.keys(caching).some((file) => !lasting.includes(file)
                && caching[file] !== "no-cache"))
            throw new Error("the program and the loader, and they alone, are to be kept for good");
    }

    // A server that sends the program under another type than application/wasm: the
    // browser cannot compile it as it arrives, so the loader takes it whole first, and the
    // window still starts, with no word of it on the page.
    {
        const plain = await serve(path.resolve(siteArg), 0,
            { types: { ".wasm": "application/octet-stream" } });
        const view = await open(devtools, `http://127.0.0.1:${plain.address().port}/`,
            screens.desktop);
        const note = await view.evaluate("document.getElementById('note').hidden");
        console.log(`program sent as application/octet-stream: the window drawn at `
            + `${view.painted.toFixed(0)} ms, the loading note ${note ? "gone" : "still shown"}`);
        if (!note)
            throw new Error("with the program sent under another type the note stayed up");
        await view.close();
        plain.close();
    }

    // A new build is taken at the next start, whole. Two builds of the site, the second with
    // its own page title, served in turn from one address: a reload while the first one's
    // page is open still shows the first build, the second waiting in a cache of its own; a
    // start after that page has closed shows the second, and only its cache is left.
    {
        const label = "new build";
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-builds-"));
        scratch.push(folder);
        const [first, second, current] = ["first", "second", "site"]
            .map((name) => path.join(folder, name));
        fs.cpSync(path.resolve(siteArg), first, { recursive: true });
        copySecondBuild(second);
        fs.symlinkSync(first, current);
        const builds = await serve(current);
        const address = `http://127.0.0.1:${builds.address().port}/`;
        const state = (view) => view.evaluate(`(async () => {
            const worker = await navigator.serviceWorker.getRegistration();
            return (document.title.startsWith("2: ") ? "second" : "first") + " build shown, "
                + (worker && worker.waiting ? "a worker waiting, " : "")
                + "caches " + (await caches.keys()).join(" ");
        })()`);
        const view = await open(devtools, address, screens.phoneLandscape);
        await view.workerRunning();
        fs.unlinkSync(current);
        fs.symlinkSync(second, current);
        await view.evaluate("window.znakovitFirstPaint = undefined");
        await view.page("Page.reload");
        await view.waitForWindow();
        await view.evaluate("new Promise((done) => { const wait = async () => "
            + "(await navigator.serviceWorker.getRegistration()).waiting ? done() "
            + ": setTimeout(wait, 100); wait(); setTimeout(done, 20000); })");
        const reloaded = await state(view);
        await view.closePage();
        await sleep(2000);
        const next = await open(devtools, address, screens.phoneLandscape,
            { context: view.browserContextId });
        const started = await state(next);
        console.log(`${label}: a reload: ${reloaded}; the next start: ${started}`);
        if (!/^first build shown, a worker waiting, caches \S+ \S+$/.test(reloaded)
            || !/^second build shown, caches \S+$/.test(started))
            throw new Error(`${label}: the builds were not taken whole, one start after another`);
        await next.close();
        await devtools.send("Target.disposeBrowserContext",
            { browserContextId: view.browserContextId });
        builds.close();
    }

    // Two copies of the site in two folders of one host, as a release and a test build are
    // published: each keeps its own offline copy, whichever was visited last, and each opens
    // with no network from its own service worker.
    {
        const label = "two copies";
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-copies-"));
        scratch.push(folder);
        const copies = ["znakovit", "znakovit-beta"];
        fs.cpSync(path.resolve(siteArg), path.join(folder, copies[0]), { recursive: true });
        copySecondBuild(path.join(folder, copies[1]));
        const host = await serve(folder);
        const address = (copy) => `http://127.0.0.1:${host.address().port}/${copy}/`;
        const views = [];
        for (const copy of copies) {
            const view = await open(devtools, address(copy), screens.phoneLandscape,
                views.length ? { context: views[0].browserContextId } : {});
            await view.workerRunning();
            views.push(view);
        }
        const kept = await views[0].evaluate("caches.keys()");
        if (kept.length !== 2)
            throw new Error(`${label}: two copies visited, the caches left are ${kept.join(" ")}`);
        const opened = [];
        for (const view of views) {
            await view.page("Network.emulateNetworkConditions",
                { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
            await view.evaluate("window.znakovitFirstPaint = undefined");
            await view.page("Page.reload");
            await view.waitForWindow().catch(() => {});
            opened.push(await view.evaluate("(navigator.serviceWorker.controller ? 'from its "
                + "worker, ' : 'not from its worker, ') + (document.title.startsWith('2: ') ? "
                + "'the test build' : 'the release')").catch(() => "not at all"));
        }
        console.log(`${label}: caches ${kept.join(" ")}; offline, /${copies[0]}/ opened `
            + `${opened[0]}, /${copies[1]}/ ${opened[1]}`);
        if (kept.length !== 2 || opened[0] !== "from its worker, the release"
            || opened[1] !== "from its worker, the test build")
            throw new Error(`${label}: the copies did not keep their offline copies apart`);
        await views[1].closePage();
        await views[0].close();
        host.close();
    }

    server.close();
    console.log("browser check passed");
}

const run = siteArg === "--suite" ? runSuite(beforePng, afterPng) : main();
run.then(finish, (error) => fail(error.message));
