// SPDX-License-Identifier: GPL-3.0-or-later
// The page in each engine, behind one face: Chromium through the DevTools protocol and
// Firefox through WebDriver BiDi (both by puppeteer-core), WebKitGTK through WebKitWebDriver
// starting MiniBrowser. A view is one page in a profile of its own, on a screen
// { width, height, dpr, touch }; it evaluates expressions in the page, moves and clicks the
// mouse, presses Alt with a key, puts fingers down, moves and lifts them, takes screenshots
// and says what the page printed as an error or a warning.
// Needs puppeteer-core (PUPPETEER_CORE=its folder), Chromium (CHROMIUM), Firefox ESR
// (FIREFOX), WebKitWebDriver and MiniBrowser (WEBKIT_DRIVER, MINIBROWSER), and an X display
// for WebKit (xvfb-run).
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");
const { freePort } = require("../../packaging/web/servers.js");

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What an engine cannot do here, said once in its output.
const limits = {
    chromium: "",
    firefox: "it makes no touch screen, so a phone on its side at 2 or 3 device pixels a CSS "
        + "pixel is a zoomed laptop to the page and is tried at 1 alone; "
        + "its touch input over WebDriver BiDi fails on Linux, so fingers are pointer "
        + "events of type \"touch\" dispatched on the element under them (with the click a "
        + "browser makes of a tap); it gives no accessibility tree over BiDi, so the reader's "
        + "view is read from the ARIA attributes; no installability report",
    webkit: "MiniBrowser has no device emulation (a phone on its side is tried at 1 device "
        + "pixel a CSS pixel alone, as in Firefox) and a window at least 447 px wide: every "
        + "screen is a frame of its size at the top left of a page of the site's own address, "
        + "at GDK_SCALE device pixels a CSS pixel (a browser of its own for each ratio); its "
        + "WebDriver has no touch input, so fingers are dispatched pointer events as in "
        + "Firefox; nor a log, so the page's errors and warnings are heard by the page round "
        + "the frame; Alt with a Cyrillic letter is a dispatched key event (its WebDriver types "
        + "no letter the X keyboard lacks); no accessibility tree (ARIA attributes read "
        + "instead); no installability report",
};

// A finger as the browser would send it, for the engines whose automation has none here:
// pointer events on the element under it, and a click after a tap.
const fingerScript = (type, id, x, y) => `(() => {
    const fingers = window.harnessFingers = window.harnessFingers || new Map();
    const type = ${JSON.stringify(type)}, id = ${id}, x = ${x}, y = ${y};
    const before = fingers.get(id);
    const target = type === "down" ? document.elementFromPoint(x, y) : before.target;
    const init = { bubbles: true, cancelable: true, composed: true, pointerId: 100 + id,
        pointerType: "touch", isPrimary: type === "down" ? fingers.size === 0 : before.primary,
        clientX: x, clientY: y, button: type === "move" ? -1 : 0,
        buttons: type === "up" ? 0 : 1, width: 10, height: 10, pressure: 0.5 };
    if (type === "down")
        fingers.set(id, { target, primary: init.isPrimary, x, y, moved: false });
    else if (type === "move")
        Object.assign(before, { moved: before.moved || x !== before.x || y !== before.y });
    target.dispatchEvent(new PointerEvent("pointer" + type, init));
    if (type === "up") {
        fingers.delete(id);
        const under = document.elementFromPoint(x, y);
        if (!before.moved && under === before.target)
            under.dispatchEvent(new PointerEvent("click", { ...init, detail: 1 }));
    }
    return true;
})()`;

// ---- Chromium and Firefox, through puppeteer-core ----------------------------------------

function puppeteerEngine(name) {
    const executable = name === "chromium" ? process.env.CHROMIUM || "/usr/bin/chromium"
        : process.env.FIREFOX || "/usr/bin/firefox-esr";
    let browser;
    return {
        name,
        async start() {
            const puppeteer = require(process.env.PUPPETEER_CORE || "puppeteer-core");
            browser = await puppeteer.launch(name === "chromium" ? {
                executablePath: executable, headless: true, args: ["--no-sandbox",
                    "--disable-gpu", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--disable-extensions"],
            } : { browser: "firefox", executablePath: executable, headless: !process.env.DISPLAY });
            return (await browser.version()).replace(/^\w+\//, `${name} `);
        },
        // A profile of its own, or with `plain`, the browser's first: Chromium holds a page
        // in a profile made by automation to be in incognito, which installs nothing.
        async open(screen, { plain = false } = {}) {
            const context = plain ? browser.defaultBrowserContext()
                : await browser.createBrowserContext();
            const view = new PuppeteerView(name, plain ? null : context,
                await context.newPage());
            await view.setScreen(screen);
            return view;
        },
        async stop() {
            if (browser)
                await browser.close().catch(() => {});
        },
    };
}

class PuppeteerView {
    constructor(engine, context, page) {
        Object.assign(this, { engine, context, page, printed: [], fingers: new Map() });
        page.on("console", (message) => {
            if (["error", "warn", "warning"].includes(message.type()))
                this.printed.push(`${message.type()}: ${message.text()}`);
        });
        page.on("pageerror", (error) => this.printed.push(`error: ${error.message}`));
    }
    async cdp() {
        this.session = this.session || await this.page.createCDPSession();
        return this.session;
    }
    async setScreen(screen) {
        this.screen = screen;
        const touch = this.engine === "chromium" ? { isMobile: screen.touch,
            hasTouch: screen.touch } : {};
        await this.page.setViewport({ width: screen.width, height: screen.height,
            deviceScaleFactor: screen.dpr, ...touch });
    }
    // Starts loading `url`; the cases wait for what they need.
    async goto(url) {
        this.loading = this.page.goto(url, { waitUntil: "load", timeout: 60000 })
            .catch(() => {});
        await sleep(50);
    }
    async reload() {
        this.loading = this.page.reload({ waitUntil: "load" }).catch(() => {});
        await sleep(50);
    }
    run(expression) {
        return this.page.evaluate(expression);
    }
    async move(x, y) {
        await this.page.mouse.move(x, y);
    }
    async click(x, y) {
        await this.page.mouse.click(x, y);
    }
    // Alt with the key that gives `text`: Chromium as a Russian keyboard sends it (the key's
    // text, the code of its place), Firefox as WebDriver's key with that value.
    async altKey(text, code) {
        if (this.engine === "chromium") {
            const cdp = await this.cdp();
            for (const type of ["rawKeyDown", "keyUp"])
                await cdp.send("Input.dispatchKeyEvent", { type, modifiers: 1, key: text, code,
                    windowsVirtualKeyCode: code.startsWith("Key") ? code.charCodeAt(3) : 0 });
            return;
        }
        await this.page.keyboard.down("Alt");
        await this.page.keyboard.press(text);
        await this.page.keyboard.up("Alt");
    }
    async key(name) {
        await this.page.keyboard.press(name);
    }
    // The focus put on an element as an assistive technology puts it, through the browser
    // (Chromium's DevTools protocol); false where the engine's automation cannot.
    async focusNode(selector) {
        if (this.engine !== "chromium")
            return false;
        const cdp = await this.cdp();
        const { root } = await cdp.send("DOM.getDocument");
        const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector });
        await cdp.send("DOM.focus", { nodeId });
        return true;
    }
    async shiftTab() {
        await this.page.keyboard.down("Shift");
        await this.page.keyboard.press("Tab");
        await this.page.keyboard.up("Shift");
    }
    // A finger `id` down, moved or up at x, y: Chromium's own touch input, with every finger
    // still down in each event.
    async finger(type, id, x, y) {
        if (this.engine !== "chromium")
            return this.run(fingerScript(type, id, x, y));
        // Down and moves carry every finger down; an end, the finger lifted.
        if (type === "up")
            this.fingers.delete(id);
        else
            this.fingers.set(id, { x, y, id });
        const cdp = await this.cdp();
        await cdp.send("Input.dispatchTouchEvent", type === "up"
            ? { type: "touchEnd", touchPoints: [{ x, y, id }] }
            : { type: type === "down" ? "touchStart" : "touchMove",
                touchPoints: [...this.fingers.values()] });
    }
    async shot(file) {
        fs.mkdirSync(path.dirname(file), { recursive: true });
        await this.page.screenshot({ path: file });
    }
    async said() {
        return this.printed;
    }
    // The accessibility tree as a screen reader gets it, where the engine gives it.
    async tree() {
        if (this.engine !== "chromium")
            return null;
        return this.page.accessibility.snapshot({ interestingOnly: false });
    }
    async installability() {
        if (this.engine !== "chromium")
            return null;
        const { installabilityErrors } = await (await this.cdp())
            .send("Page.getInstallabilityErrors");
        return installabilityErrors.map((e) => e.errorId);
    }
    async close() {
        await (this.context || this.page).close().catch(() => {});
    }
}

// ---- WebKitGTK, through WebKitWebDriver ---------------------------------------------------

function webkitEngine() {
    const driver = process.env.WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver";
    const browser = process.env.MINIBROWSER
        || "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
    const running = new Set();
    const kill = (child) => {
        running.delete(child);
        try {
            process.kill(-child.pid, "SIGKILL");
        } catch (error) {
            // already gone
        }
    };
    return {
        name: "webkit",
        async start() {
            for (const file of [driver, browser])
                if (!fs.existsSync(file))
                    throw new Error(`${file} is not installed (webkit2gtk-driver)`);
            if (!process.env.DISPLAY)
                throw new Error("no X display (run the harness under xvfb-run)");
            const view = await this.open({ width: 800, height: 600, dpr: 1, touch: false });
            await view.close();
            return `webkit ${view.version} (MiniBrowser)`;
        },
        // A driver and browser of their own for each view: the device pixels per CSS pixel
        // are GDK_SCALE, the browser's, for all its pages; and a new browser has no service
        // worker or storage of an earlier view.
        async open(screen) {
            const port = await freePort();
            const child = spawn(driver, [`--port=${port}`, "--host=127.0.0.1"], {
                env: { ...process.env, GDK_SCALE: String(screen.dpr) }, stdio: "ignore",
                detached: true });
            running.add(child);
            const view = new WebDriverView(`http://127.0.0.1:${port}`, () => kill(child));
            view.screen = screen;
            await view.startSession(browser);
            return view;
        },
        async stop() {
            for (const child of [...running])
                kill(child);
        },
    };
}

class WebDriverView {
    constructor(base, kill) {
        Object.assign(this, { base, kill, engine: "webkit" });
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
                browserName: "MiniBrowser", pageLoadStrategy: "none",
                "webkitgtk:browserOptions": { binary: browser, args: ["--automation"] },
            } } }).catch((error) => {
                if (waited > 15000)
                    throw new Error(`WebKitWebDriver did not start a browser: ${error.message}`);
            });
            if (!session)
                await sleep(100);
        }
        this.session = `/session/${session.sessionId}`;
        this.version = session.capabilities.browserVersion;
    }
    // The site in a frame of the screen's size at the top left of a page of the site's own
    // address, so that the frame's page is the site's, its service worker and storage too.
    // Each page the frame loads is heard from its first moments by the page round it.
    async goto(url) {
        const around = new URL("fonts/liberation-licence.txt", url).href;
        await this.call("POST", `${this.session}/url`, { url: around });
        for (let waited = 0; waited < 10000; waited += 100) {
            if (await this.call("POST", `${this.session}/execute/sync`, { args: [around],
                script: "return location.href === arguments[0] && document.readyState === "
                    + "'complete'" }).catch(() => false))
                break;
            await sleep(100);
        }
        await this.call("POST", `${this.session}/execute/sync`, { args: [url], script: `
            document.documentElement.innerHTML = "<body style='margin: 0'><iframe id='phone' "
                + "style='border: 0; display: block'></iframe></body>";
            const frame = document.getElementById("phone");
            frame.src = arguments[0];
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
        await this.setScreen(this.screen);
    }
    async inParent(script, args = []) {
        await this.call("POST", `${this.session}/frame/parent`, {});
        try {
            return await this.call("POST", `${this.session}/execute/sync`, { args, script });
        } finally {
            await this.call("POST", `${this.session}/frame`, { id: this.frame });
        }
    }
    async setScreen(screen) {
        if (screen.dpr !== this.screen.dpr)
            throw new Error("WebKit takes its device pixel ratio at its start");
        this.screen = screen;
        if (!this.frame)
            return;
        await this.call("POST", `${this.session}/window/rect`,
            { width: Math.max(screen.width, 900) + 40, height: screen.height + 120 });
        await this.inParent(`const frame = document.getElementById("phone");
            frame.style.width = "${screen.width}px";
            frame.style.height = "${screen.height}px";`);
    }
    async reload() {
        await this.run("(setTimeout(() => location.reload(), 0), true)").catch(() => {});
        await sleep(200);
    }
    // The value of `expression` in the frame's page, a promise's once it settles.
    async run(expression) {
        const { value, error } = await this.call("POST", `${this.session}/execute/async`,
            { args: [], script: `const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (${expression}))
                    .then((value) => done({ value }),
                        (error) => done({ error: String(error) }));` });
        if (error)
            throw new Error(error);
        return value;
    }
    async exec(source) {
        await this.call("POST", `${this.session}/execute/sync`,
            { args: [], script: `${source}\n;return true;` });
    }
    async actions(actions) {
        await this.call("POST", `${this.session}/actions`, { actions });
        await this.call("DELETE", `${this.session}/actions`);
    }
    async move(x, y) {
        await this.actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
            actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 }] }]);
    }
    async click(x, y) {
        await this.actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
            actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0 },
                { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]);
    }
    // Alt with a key: WebKitGTK's WebDriver makes "Unidentified" of a letter its X keyboard
    // lacks, so Cyrillic ones are a key event dispatched on the element with the focus.
    async altKey(text, code) {
        if (!/^[\x20-\x7e]$/.test(text)) {
            await this.run(`(() => { const init = { key: ${JSON.stringify(text)},
                code: ${JSON.stringify(code)}, altKey: true, bubbles: true, cancelable: true };
                const target = document.activeElement || document.body;
                target.dispatchEvent(new KeyboardEvent("keydown", init));
                target.dispatchEvent(new KeyboardEvent("keyup", init));
                return true; })()`);
            return;
        }
        await this.actions([{ type: "key", id: "keys", actions: [
            { type: "keyDown", value: "\uE00A" }, { type: "keyDown", value: text },
            { type: "keyUp", value: text }, { type: "keyUp", value: "\uE00A" }] }]);
    }
    async key(name) {
        const value = { Enter: "\uE007", Escape: "\uE00C", Space: " ", Tab: "\uE004",
            End: "\uE010", Home: "\uE011", ArrowLeft: "\uE012", ArrowUp: "\uE013",
            ArrowRight: "\uE014", ArrowDown: "\uE015" }[name] || name;
        await this.actions([{ type: "key", id: "keys", actions: [
            { type: "keyDown", value }, { type: "keyUp", value }] }]);
    }
    async shiftTab() {
        await this.actions([{ type: "key", id: "keys", actions: [
            { type: "keyDown", value: "\uE008" }, { type: "keyDown", value: "\uE004" },
            { type: "keyUp", value: "\uE004" }, { type: "keyUp", value: "\uE008" }] }]);
    }
    finger(type, id, x, y) {
        return this.run(fingerScript(type, id, x, y));
    }
    focusNode() {
        return false;
    }
    // What the page last changed is drawn first, two frames on: the browser's screenshot was
    // now and then of the frame before a click. Its own browser's one page, this view is on
    // screen, where frames come; a hidden page would draw nothing new anyway.
    async shot(file) {
        await this.run(`document.visibilityState !== "visible" || new Promise((drawn) =>
            requestAnimationFrame(() => requestAnimationFrame(() => drawn(true))))`)
            .catch(() => false);
        const bytes = Buffer.from(await this.call("GET", `${this.session}/screenshot`), "base64");
        fs.mkdirSync(path.dirname(file), { recursive: true });
        fs.writeFileSync(file, bytes);
    }
    async said() {
        return this.frame ? this.inParent("return window.said || [];") : [];
    }
    async tree() {
        return null;
    }
    async installability() {
        return null;
    }
    async close() {
        await this.call("DELETE", this.session).catch(() => {});
        this.kill();
    }
}

PuppeteerView.prototype.exec = function exec(source) {
    return this.page.evaluate(source);
};

const engines = { chromium: () => puppeteerEngine("chromium"),
    firefox: () => puppeteerEngine("firefox"), webkit: webkitEngine };

module.exports = { engines, limits, sleep };
