// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition in each engine: Chromium and Firefox through puppeteer-core (the
// DevTools protocol and WebDriver BiDi), WebKitGTK through its WebDriver (WebKitWebDriver
// starting MiniBrowser). In each, from a server on 127.0.0.1: the window is drawn at its own
// size on a desktop screen, downloaded once and started with nothing printed as an error; a
// click studies a letter; a wrong answer's box waits (the clicked letter alone framed while
// it is up, the asked one after OK); the truths follow the pointer; an upright phone shows the
// portrait arrangement and a phone on its side the scaled one, each in whole device pixels,
// at two device pixels a CSS pixel; a tap studies a letter, a finger drawn across the grid in
// the truths frames the rows under it; once the service worker runs, a reload with the server
// gone opens the site from its cache. With --server nginx or caddy the site is served by that
// server (packaging/web/servers.js), whose headers are checked first. One line per case;
// screenshots of the desktop and the upright phone as screenshot-web-<engine>[-<server>].png
// and …-portrait.png in the screenshots' folder.
//   node engines.js <site> <screenshots' folder> <engine>… [--server nginx|caddy|serve.js]
// Needs puppeteer-core (PUPPETEER_CORE=its folder; .ci/web installs it from npm), Chromium
// (CHROMIUM=path), Firefox ESR (FIREFOX=path), WebKitWebDriver and MiniBrowser (WEBKIT_DRIVER,
// MINIBROWSER), and an X display for Firefox and WebKit (xvfb-run): Firefox has no WebGL when
// headless on a computer without a graphics card.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { decodePng, sleep } = require("./devtools.js");
const { difference, whole, crop, framedLetters, namePicture, nameShown, nameShownBelow,
    nameMissingAbove, poll } = require("./looks.js");
const { startServer, checkHeaders, freePort } = require("./servers.js");

const args = process.argv.slice(2);
const serverAt = args.indexOf("--server");
const serverKind = serverAt >= 0 ? args.splice(serverAt, 2)[1] : "serve.js";
const [siteArg, shotsArg, ...engineNames] = args;
const engines = { chromium: puppeteerEngine("chromium"), firefox: puppeteerEngine("firefox"),
    webkit: webkitEngine() };
if (!siteArg || !shotsArg || !engineNames.length || engineNames.some((name) => !engines[name])) {
    console.error("usage: node engines.js <site> <screenshots' folder> chromium|firefox|webkit…"
        + " [--server nginx|caddy|serve.js]");
    process.exit(2);
}

const screens = {
    desktop: { width: 1280, height: 720, dpr: 1, touch: false },
    phonePortrait: { width: 390, height: 844, dpr: 2, touch: true },
    phoneLandscape: { width: 844, height: 390, dpr: 2, touch: true },
};
const named = (screen) => `${screen.width} × ${screen.height} at ${screen.dpr}`;
const row = (index) => Array.from({ length: 7 }, (_, i) => 7 * Math.floor(index / 7) + i);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// What an engine cannot do for the check, said once in its output (and in the README).
const limits = {
    firefox: "Firefox runs on the virtual X display, not headless: headless, it finds no "
        + "WebGL without a graphics card; its touch input over WebDriver BiDi fails on Linux "
        + "(synthesizeTouchAtPoint: NS_ERROR_ILLEGAL_VALUE), so taps and the finger are touch "
        + "events the check dispatches on the canvas",
    webkit: "MiniBrowser's window is at least 447 px wide (its toolbar) and has no device "
        + "emulation: the phones are a page of its own holding the site in a frame of the "
        + "phone's size, at two device pixels a CSS pixel by GDK_SCALE=2; WebKitGTK's WebDriver "
        + "has no touch input, so taps and the finger are touch events the check dispatches "
        + "on the canvas; nor has it a log, so the page's errors and warnings are heard by the "
        + "page round the phone's frame, and at the desktop size not at all",
};

// ---- Chromium and Firefox, through puppeteer-core ---------------------------------------

function requirePuppeteer() {
    const folder = process.env.PUPPETEER_CORE
        || path.join(__dirname, "node_modules", "puppeteer-core");
    try {
        return require(folder);
    } catch (error) {
        throw new Error(`no puppeteer-core at ${folder}: .ci/web installs it (PUPPETEER_CORE=`
            + "its folder)");
    }
}

function puppeteerEngine(name) {
    let browser;
    const executable = name === "chromium" ? process.env.CHROMIUM || "/usr/bin/chromium"
        : process.env.FIREFOX || "/usr/bin/firefox-esr";
    return {
        async start() {
            if (!fs.existsSync(executable))
                throw new Error(`${executable} is not installed`);
            if (name === "firefox" && !process.env.DISPLAY)
                throw new Error("no X display (run the check under xvfb-run)");
            const puppeteer = requirePuppeteer();
            browser = await puppeteer.launch(name === "chromium" ? {
                executablePath: executable, headless: true, args: ["--no-sandbox",
                    "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--disable-quic",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--disable-extensions"] } : {
                browser: "firefox", executablePath: executable, headless: false,
                // Touch events from the protocol's touch input, as on a phone.
                extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1 } });
            return (await browser.version()).replace(/^\w+\//, `${name} `);
        },
        async open(url, screen) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const view = new PuppeteerView(page, context, screen, name);
            await page.setViewport({ width: screen.width, height: screen.height,
                deviceScaleFactor: screen.dpr, hasTouch: screen.touch, isMobile: screen.touch });
            await page.goto(url);
            return view;
        },
        async stop() {
            if (browser)
                await browser.close().catch(() => {});
        },
    };
}

class PuppeteerView {
    constructor(page, context, screen, engine) {
        Object.assign(this, { page, context, screen, engine, dsf: screen.dpr, printed: [] });
        page.on("console", (message) =>
            this.printed.push(`${message.type()}: ${message.text()}`));
        page.on("pageerror", (error) => this.printed.push(`error: ${error.message}`));
    }
    // What the page printed, and its unhandled errors.
    async said() {
        return this.printed;
    }
    evaluate(expression) {
        return this.page.evaluate(expression);
    }
    async shot(file) {
        const bytes = Buffer.from(await this.page.screenshot({ encoding: "binary" }));
        keep(file, bytes);
        return decodePng(bytes);
    }
    async mouse(type, { x, y }) {
        if (type === "move")
            await this.page.mouse.move(x, y);
        else
            await this.page.mouse.click(x, y);
    }
    async touch(type, point) {
        if (this.engine === "firefox")
            return dispatchTouch(this, type, point);
        const { touchscreen } = this.page;
        const { x, y } = point;
        if (type === "start")
            await touchscreen.touchStart(x, y);
        else if (type === "move")
            await touchscreen.touchMove(x, y);
        else
            await touchscreen.touchEnd();
    }
    async reload() {
        await this.page.reload();
    }
    // A notched phone's safe area, where the engine can pretend one (Chromium).
    async safeArea(insets) {
        if (this.engine !== "chromium")
            return false;
        this.cdp = this.cdp || await this.page.createCDPSession();
        await this.cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
        return true;
    }
    async close() {
        await this.context.close().catch(() => {});
    }
}

// ---- WebKitGTK, through WebKitWebDriver -------------------------------------------------

function webkitEngine() {
    const driver = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
    const browser = process.env.MINIBROWSER
        || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
    const running = new Set();
    return {
        async start() {
            for (const file of [driver, browser])
                if (!fs.existsSync(file))
                    throw new Error(`${file} is not installed (webkit2gtk-driver)`);
            if (!process.env.DISPLAY)
                throw new Error("no X display (run the check under xvfb-run)");
            const view = await this.open(null, screens.desktop);
            const version = view.version;
            await view.close();
            return `webkit ${version} (MiniBrowser)`;
        },
        // A driver and browser of their own for each page: the device pixels per CSS pixel
        // are GDK_SCALE, the browser's, for all its pages.
        async open(url, screen) {
            const port = await freePort();
            const process_ = spawn(driver, [`--port=${port}`, "--host=127.0.0.1"], {
                env: { ...process.env, GDK_SCALE: String(screen.dpr) }, stdio: "ignore",
                detached: true });
            running.add(process_);
            const view = new WebDriverView(`http://127.0.0.1:${port}`, screen, () => {
                running.delete(process_);
                try {
                    process.kill(-process_.pid, "SIGKILL");
                } catch (error) {
                    // already gone
                }
            });
            await view.startSession(browser);
            if (url)
                await view.goto(url);
            return view;
        },
        async stop() {
            for (const process_ of running)
                try {
                    process.kill(-process_.pid, "SIGKILL");
                } catch (error) {
                    // already gone
                }
        },
    };
}

class WebDriverView {
    constructor(base, screen, kill) {
        Object.assign(this, { base, screen, dsf: screen.dpr, kill });
    }
    // What the phone's page printed as an error or a warning, and its unhandled errors, as the
    // page round its frame heard them. WebKitGTK's WebDriver has no log of its own, and
    // MiniBrowser keeps the page's console to itself in automation; at the desktop size, in
    // the window itself, nothing can be heard.
    async said() {
        if (!this.screen.touch)
            return [];
        await this.call("POST", `${this.session}/frame/parent`, {});
        const said = await this.evaluate("window.said");
        await this.call("POST", `${this.session}/frame`, { id: this.frame });
        return said;
    }
    async call(method, where, body) {
        const response = await fetch(this.base + where, { method, body: body
            && JSON.stringify(body), headers: { "Content-Type": "application/json" } });
        const { value } = await response.json();
        if (value && value.error)
            throw new Error(`WebDriver ${where}: ${value.error}: ${value.message}`);
        return value;
    }
    async startSession(browser) {
        let session;
        for (let waited = 0; !session; waited += 100) {
            session = await this.call("POST", "/session", { capabilities: { alwaysMatch: {
                browserName: "MiniBrowser", "webkitgtk:browserOptions": { binary: browser,
                    args: ["--automation", "--enable-write-console-messages-to-stdout=true"] },
            } } }).catch((error) => {
                if (waited > 10000)
                    throw new Error("WebKitWebDriver did not start a browser: "
                        + error.message.split("\n")[0]);
            });
            if (!session)
                await sleep(100);
        }
        this.session = `/session/${session.sessionId}`;
        this.version = session.capabilities.browserVersion;
    }
    // The desktop in the browser's window; a phone in a frame of its size at the top left of
    // a page of the site's own address, so that the frame's page is the site's, its service
    // worker and storage too.
    async goto(url) {
        const { width, height } = this.screen;
        if (!this.screen.touch) {
            await this.call("POST", `${this.session}/window/rect`, { width: 1280, height: 760 });
            await this.call("POST", `${this.session}/url`, { url });
            return;
        }
        await this.call("POST", `${this.session}/window/rect`,
            { width: Math.max(width, 900) + 40, height: height + 120 });
        await this.call("POST", `${this.session}/url`,
            { url: new URL("fonts-liberation-licence.txt", url).href });
        await this.call("POST", `${this.session}/execute/sync`, { args: [], script: `
            document.documentElement.innerHTML = "<body style='margin: 0'><iframe id='phone' "
                + "style='border: 0; display: block; width: ${width}px; height: ${height}px'>"
                + "</iframe></body>";
            const frame = document.getElementById("phone");
            frame.src = ${JSON.stringify(url)};
            // Each page the frame loads is heard from its first moments, long before the
            // program starts.
            window.said = [];
            const watch = () => {
                const page = frame.contentWindow;
                if (page && !page.heard && page.location.href !== "about:blank") {
                    page.heard = true;
                    page.addEventListener("unhandledrejection", (event) =>
                        said.push("error: unhandled rejection: " + event.reason));
                    page.addEventListener("error", (event) => said.push("error: " + event.message));
                    for (const level of ["error", "warn"]) {
                        const plain = page.console[level];
                        page.console[level] = (...words) => {
                            said.push(level + ": " + words.join(" "));
                            plain.apply(page.console, words);
                        };
                    }
                }
                setTimeout(watch, 2);
            };
            watch();` });
        this.frame = await this.call("POST", `${this.session}/execute/sync`,
            { args: [], script: "return document.getElementById('phone');" });
        await this.call("POST", `${this.session}/frame`, { id: this.frame });
    }
    evaluate(expression) {
        return this.call("POST", `${this.session}/execute/sync`,
            { args: [], script: `return (${expression});` });
    }
    async shot(file) {
        const bytes = Buffer.from(await this.call("GET", `${this.session}/screenshot`), "base64");
        keep(file, bytes);
        const image = decodePng(bytes);
        // The phone's frame, or the page in the window, in the window's screenshot.
        const { width, height } = this.screen.touch ? this.screen
            : { width: image.width / this.dsf, height: image.height / this.dsf };
        return crop(image, { x: 0, y: 0, w: Math.round(width * this.dsf),
            h: Math.round(height * this.dsf) });
    }
    async mouse(type, { x, y }) {
        const to = { type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 };
        await this.call("POST", `${this.session}/actions`, { actions: [{ type: "pointer",
            id: "mouse", parameters: { pointerType: "mouse" }, actions: type === "move" ? [to]
                : [to, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }] });
    }
    touch(type, point) {
        return dispatchTouch(this, type, point);
    }
    async reload() {
        await this.evaluate("(location.reload(), true)").catch(() => {});
    }
    safeArea() {
        return false;
    }
    async close() {
        await this.call("DELETE", this.session).catch(() => {});
        this.kill();
    }
}

// ---- what the cases share ------------------------------------------------------------------

// A finger as touch events dispatched on the canvas, as the browser would send them, for the
// engines whose automation has no touch of its own here. Plain events that carry the touch
// lists: WebKitGTK builds no Touch without a touch screen.
async function dispatchTouch(view, type, { x, y }) {
    await view.evaluate(`(() => {
        const canvas = document.getElementById("canvas");
        const point = { identifier: 1, target: canvas, clientX: ${x}, clientY: ${y},
            pageX: ${x}, pageY: ${y}, screenX: ${x}, screenY: ${y} };
        const down = ${JSON.stringify(type)} !== "end" ? [point] : [];
        const event = new Event("touch" + ${JSON.stringify(type)},
            { bubbles: true, cancelable: true });
        Object.defineProperties(event, { touches: { value: down },
            targetTouches: { value: down }, changedTouches: { value: [point] } });
        canvas.dispatchEvent(event);
        return true;
    })()`);
}

function keep(file, bytes) {
    if (file) {
        fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
        fs.writeFileSync(file, bytes);
    }
}

// Waits (60 s at most) until the window is drawn; then reads where it lies.
async function waitForWindow(view) {
    for (let waited = 0; ; waited += 100) {
        const [painted, note] = await view.evaluate("[window.znakovitFirstPaint, "
            + "(document.getElementById('note-text') || {}).textContent]").catch(() => []);
        if (typeof painted === "number") {
            await sleep(300);
            await measure(view);
            return painted;
        }
        if (waited > 60000 || /не запустилась|остановилась|нужна|не умеет/.test(note || ""))
            throw new Error("the window was not drawn; the page says: " + note);
        await sleep(100);
    }
}

async function measure(view) {
    Object.assign(view, await view.evaluate(`JSON.parse(JSON.stringify({
        canvas: document.getElementById("canvas").getBoundingClientRect(),
        store: [document.getElementById("canvas").width, document.getElementById("canvas").height],
        width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
        layout: window.znakovitLayout || null }))`));
    view.area = (name) => {
        const [x, y, w, h] = rect(view, name);
        const d = view.dsf;
        return { x: (view.canvas.left + x) * d, y: (view.canvas.top + y) * d, w: w * d,
            h: h * d };
    };
}

// Waits (5 s at most) until the canvas lies as `placed` asks, at the window's scale `scaled`
// asks for.
async function waitForCanvas(view, placed, scaled) {
    for (let waited = 0; waited < 5000; waited += 100) {
        await measure(view);
        if (placed(view.canvas) && scaled(view.layout.scale))
            return;
        await sleep(100);
    }
    const { left, top, width, height } = view.canvas;
    throw new Error(`the window did not fit the canvas in its new place (at [${[left, top,
        width, height]}], the window's scale ${view.layout.scale.toFixed(3)})`);
}

function rect(view, name) {
    const found = view.layout.controls[name];
    if (!found)
        throw new Error(`the window did not publish ${name}`);
    return found;
}

const centre = (view, name, [x, y, w, h] = rect(view, name)) =>
    ({ x: view.canvas.left + x + w / 2, y: view.canvas.top + y + h / 2 });

// Waits until the letters framed are `wanted` (5 s at most); those framed at the end.
async function framedAs(view, wanted, file) {
    let framed;
    await poll(view, (shot) => same(framed = framedLetters(shot, view), wanted), file);
    return framed;
}

// A click or, with `how` "tap", a tap on a point of the page.
async function press(view, at, how) {
    if (how === "tap") {
        await view.touch("start", at);
        await sleep(50);
        await view.touch("end", at);
    } else {
        await view.mouse("click", at);
    }
}

// A click or a tap on letter `index` studies it: that letter alone framed, its name picture
// where the banner was.
async function studies(view, index, how, file) {
    const picture = namePicture(index);
    const missing = nameShown(view, await view.shot(), index, picture);
    await press(view, centre(view, `imgBukv(${index})`), how);
    let framed, shown;
    await poll(view, (shot) => {
        framed = framedLetters(shot, view);
        shown = nameShown(view, shot, index, picture);
        return same(framed, [index]) && shown < nameShownBelow;
    }, file);
    const said = `a ${how} on letter ${index} framed ${JSON.stringify(framed)}, its name picture `
        + `differs by ${missing.toFixed(1)} before, ${shown.toFixed(1)} after`;
    if (missing <= nameMissingAbove || !same(framed, [index]) || shown >= nameShownBelow)
        throw new Error(`${said}: the letter is not studied`);
    return said;
}

// The window's arrangement and whether it lies whole on the screen, in whole device pixels.
function fits(view, arrangement) {
    const problems = [];
    const { canvas, layout, store, width, height } = view;
    if (layout.arrangement !== arrangement)
        problems.push(`the arrangement is ${layout.arrangement}, not ${arrangement}`);
    const outside = (x, y, w, h) =>
        x < -0.5 || y < -0.5 || x + w > width + 0.5 || y + h > height + 0.5;
    if (outside(canvas.left, canvas.top, canvas.width, canvas.height))
        problems.push(`the canvas at ${canvas.left}, ${canvas.top} is ${canvas.width} × `
            + `${canvas.height} on a page of ${width} × ${height}`);
    for (const [name, [x, y, w, h]] of Object.entries(layout.controls))
        if (outside(canvas.left + x, canvas.top + y, w, h))
            problems.push(`${name} lies outside the page`);
    // The drawing's pixels are the canvas's device pixels, one for one: a canvas of 843.98
    // CSS pixels would hold a row too few, and the browser would stretch the window.
    const ratio = Math.max(view.ratio, 1);
    const wanted = [canvas.width * ratio, canvas.height * ratio];
    if (store.some((v, i) => Math.abs(v - wanted[i]) > 0.01))
        problems.push(`the canvas of ${canvas.width} × ${canvas.height} CSS px at ${ratio} `
            + `holds ${store.join(" × ")} pixels, not ${wanted.join(" × ")}`);
    const said = `${layout.arrangement} at scale ${layout.scale.toFixed(3)}, canvas `
        + `${canvas.width} × ${canvas.height} of ${store.join(" × ")} pixels`;
    if (problems.length)
        throw new Error(`${said}: ${problems.slice(0, 4).join("; ")}`);
    return said;
}

// Nothing printed as an error or a warning by the page or the program. Chromium's software
// GL says it stalls when a screenshot reads the canvas back: that is the check's doing.
async function quiet(view) {
    const said = (await view.said()).filter((line) => /^(error|warn)/.test(line)
        && !/GL Driver Message/.test(line));
    if (said.length)
        throw new Error(`the page printed ${said.slice(0, 3).join(" | ")}`);
}

// Waits (5 s at most) until the window's box is up, or with `up` false, gone; its place.
async function box(view, up = true) {
    for (let waited = 0; waited < 5000; waited += 100) {
        await measure(view);
        if (view.layout.windows.length > 0 === up)
            return view.layout.windows[0];
        await sleep(100);
    }
    throw new Error(`the box ${up ? "did not open" : "stayed up"}`);
}

// The truths: the button's caption changes with the mode, waited for before going on.
async function enterTruths(view, how) {
    const area = whole(view.area("cmdAzbIst"));
    const before = crop(await view.shot(), area);
    await press(view, centre(view, "cmdAzbIst"), how);
    await poll(view, (shot) => difference(shot, area, before, 8, 4) > 0);
}

// ---- the cases -------------------------------------------------------------------------------

async function desktop(engine, url, label, file) {
    const view = await engine.open(url, screens.desktop);
    try {
        const painted = await waitForWindow(view);
        const { canvas, layout } = view;
        if (canvas.width !== 1190 || canvas.height !== 552 || layout.scale !== 1)
            throw new Error(`the window is ${canvas.width} × ${canvas.height} CSS px at scale `
                + `${layout.scale}, not at its own size`);
        // The program's files came over the network once each.
        const program = await view.evaluate("performance.getEntriesByType('resource')"
            + ".filter((e) => /znakovit-\\w+\\.(wasm|js)$/.test(e.name))"
            + ".map((e) => [e.name.split('/').pop(), e.transferSize])");
        const fetched = program.filter(([, size]) => size > 0).map(([file]) => file);
        const twice = [...new Set(fetched.filter((file, i) => fetched.indexOf(file) !== i))];
        console.log(`${label}: first paint ${painted.toFixed(0)} ms, ${fits(view, "landscape")}; `
            + `the program's files: ${program.map((entry) => entry.join(" ")).join(", ")}`);
        if (twice.length)
            throw new Error(`${label}: ${twice.join(", ")} downloaded twice`);
        await view.shot(file);
        console.log(`${label}: ${await studies(view, 0, "click")}`);

        // A wrong answer: letter 0 is never asked. While the box is up only the letter clicked
        // is framed, and no other click counts; after OK the asked letter alone, with its name.
        await view.mouse("click", centre(view, "cmdCheck"));
        await framedAs(view, []);
        await view.mouse("click", centre(view, "imgBukv(0)"));
        const up = await box(view);
        await view.mouse("click", centre(view, "imgBukv(48)"));
        await sleep(300);
        const whileUp = await framedAs(view, [0]);
        const ok = up.buttons.OK;
        if (!ok)
            throw new Error(`${label}: the box has no OK (${Object.keys(up.buttons)})`);
        await view.mouse("click", centre(view, "", ok));
        await box(view, false);
        let afterOk, shown;
        await poll(view, (shot) => {
            afterOk = framedLetters(shot, view);
            shown = afterOk.length === 1 && afterOk[0] !== 0
                ? nameShown(view, shot, afterOk[0]) : Infinity;
            return shown < nameShownBelow;
        });
        console.log(`${label}: a wrong answer, box up: framed ${JSON.stringify(whileUp)}; after `
            + `OK: framed ${JSON.stringify(afterOk)}, its name picture differs by `
            + `${shown.toFixed(1)}`);
        if (!same(whileUp, [0]) || shown >= nameShownBelow)
            throw new Error(`${label}: the box did not wait, or OK did not show the asked letter`);

        // The truths follow the pointer: the row under it framed, letter by letter.
        await enterTruths(view, "click");
        const seen = [];
        for (const index of [8, 16, 24]) {
            await view.mouse("move", centre(view, `imgBukv(${index})`));
            seen.push(await framedAs(view, row(index)));
        }
        console.log(`${label}: the pointer over letters 8, 16 and 24 framed `
            + seen.map((f) => JSON.stringify(f)).join(", "));
        if (seen.some((f, i) => !same(f, row(8 * (i + 1)))))
            throw new Error(`${label}: the frames did not follow the pointer row by row`);
        await quiet(view);
    } finally {
        await view.close();
    }
}

async function phone(engine, url, label, file, screen, stopServer) {
    const upright = screen.height > screen.width;
    const view = await engine.open(url, screen);
    try {
        await waitForWindow(view);
        console.log(`${label}: ${fits(view, upright ? "portrait" : "landscape")}`);
        if (upright) {
            console.log(`${label}: ${await studies(view, 40, "tap", file)}`);
            await quiet(view);
            return;
        }
        // Installed on a phone with a notch, on its side: the window keeps to the safe area.
        const insets = { top: 0, left: 47, right: 47, bottom: 21 };
        const fullScale = view.layout.scale;
        if (await view.safeArea(insets)) {
            await waitForCanvas(view, (canvas) => canvas.left === insets.left,
                (scale) => scale < fullScale);
            const { canvas, width, height } = view;
            const safe = canvas.left >= insets.left && canvas.top >= insets.top
                && canvas.right <= width - insets.right
                && canvas.bottom <= height - insets.bottom;
            console.log(`${label}: with a notch's safe area of ${JSON.stringify(insets)}: the `
                + `canvas at [${[canvas.left, canvas.top, canvas.width, canvas.height]}], `
                + fits(view, "landscape"));
            if (!safe)
                throw new Error(`${label}: the window leaves the safe area`);
            await view.shot(file);
            await view.safeArea({ top: 0, left: 0, right: 0, bottom: 0 });
            await waitForCanvas(view, (canvas) => canvas.left === 0,
                (scale) => scale === fullScale);
        }
        // A finger drawn from letter 0 to 24 in the truths frames the row under it; lifted,
        // it leaves the last row framed.
        await enterTruths(view, "tap");
        await view.touch("start", centre(view, "imgBukv(0)"));
        const seen = [];
        let finger = centre(view, "imgBukv(0)");
        for (const index of [8, 16, 24]) {
            const to = centre(view, `imgBukv(${index})`);
            for (let step = 1; step <= 8; ++step) {
                await sleep(20);
                await view.touch("move", { x: finger.x + (to.x - finger.x) * step / 8,
                    y: finger.y + (to.y - finger.y) * step / 8 });
            }
            finger = to;
            seen.push(await framedAs(view, row(index)));
        }
        await view.touch("end", finger);
        await sleep(500);
        const lifted = framedLetters(await view.shot(), view);
        console.log(`${label}: a finger over letters 8, 16 and 24 framed `
            + `${seen.map((f) => JSON.stringify(f)).join(", ")}; lifted, ${JSON.stringify(lifted)}`);
        if (seen.some((f, i) => !same(f, row(8 * (i + 1)))) || !same(lifted, row(24)))
            throw new Error(`${label}: the frames did not follow the finger row by row`);
        await quiet(view);

        // Offline: the server gone, a reload opens the site from the service worker's cache.
        const running = await view.evaluate("Promise.race([navigator.serviceWorker.ready.then("
            + "() => true), new Promise((done) => setTimeout(done, 20000, false))])");
        if (!running)
            throw new Error(`${label}: the service worker did not start within 20 s`);
        await stopServer();
        await view.evaluate("(window.znakovitFirstPaint = undefined, true)");
        await view.reload();
        const painted = await waitForWindow(view);
        const served = await view.evaluate("!!navigator.serviceWorker.controller");
        if (!served)
            throw new Error(`${label}: offline, the page was not served by its service worker`);
        console.log(`${label}: offline, the reload drew the window from the service worker at `
            + `${painted.toFixed(0)} ms; ${await studies(view, 5, "tap")}`);
    } finally {
        await view.close();
    }
}

async function main() {
    const site = path.resolve(siteArg);
    const server = await startServer(serverKind, site);
    const { url } = server;
    const suffix = serverKind === "serve.js" ? "" : ` (${serverKind})`;
    const tag = serverKind === "serve.js" ? "" : `-${serverKind}`;
    let failed = 0;
    try {
        if (serverKind !== "serve.js")
            console.log(`${serverKind}: ${await checkHeaders(url, site, serverKind)}`);
        for (const name of engineNames) {
            const engine = engines[name];
            try {
                console.log(`${name}${suffix}: ${await engine.start()}`);
                if (limits[name])
                    console.log(`${name}: ${limits[name]}`);
                const shot = (what) => path.join(shotsArg, `screenshot-web-${name}${what}.png`);
                await desktop(engine, url, `${name}${suffix} ${named(screens.desktop)}`,
                    shot(tag));
                await phone(engine, url, `${name}${suffix} ${named(screens.phonePortrait)}`,
                    shot(`${tag}-portrait`), screens.phonePortrait);
                await phoneOffline(engine, site, `${name}${suffix} ${named(screens.phoneLandscape)}`,
                    shot(`${tag}-safe-area`));
            } catch (error) {
                ++failed;
                console.error(`${name}${suffix}: ${error.message}`);
            } finally {
                await engine.stop();
            }
        }
    } finally {
        await server.stop();
    }
    return failed;
}

// The phone on its side, with a server of its own, which the offline case stops.
async function phoneOffline(engine, site, label, file) {
    const own = await startServer(serverKind, site);
    let stopped = false;
    try {
        await phone(engine, own.url, label, file, screens.phoneLandscape, async () => {
            stopped = true;
            await own.stop();
        });
    } finally {
        if (!stopped)
            await own.stop();
    }
}

// The whole check is bounded: a page that never draws must not hang CI.
const bound = setTimeout(() => {
    console.error("browser engines: timed out after 900 s");
    process.exit(1);
}, 900000);
main().then((failed) => {
    clearTimeout(bound);
    process.exit(failed ? 1 : 0);
}, (error) => {
    console.error(`browser engines: ${error.message}`);
    process.exit(1);
});
