// SPDX-License-Identifier: GPL-3.0-or-later
// The page edition in Chromium, as scripts/page builds it into BUILD/site:
// - the first frame, before any script: at each screen size the window takes the arrangement
//   and scale that fit it, and every element stands where znakovit_page says the layout
//   puts it;
// - the program on it: a click made before the program is ready, a study, a wrong answer
//   with its box, the alphabet truths by Alt and the key's text and by the pointer, and a
//   finger drawn over the grid; nothing printed as an error.
//   node tests/web/page.js BUILD
// Needs puppeteer-core (PUPPETEER_CORE=its folder) and Chromium (CHROMIUM, else
// /usr/bin/chromium).
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const build = process.argv[2] || "build-page";
const program = path.join(build, "host", "znakovit_page");
const site = path.join(build, "site");
const pictures = path.join(__dirname, "..", "..", "assets", "pictures");
const puppeteer = require(process.env.PUPPETEER_CORE || "puppeteer-core");
const { serve } = require("../../packaging/web/serve.js");

// Screen (CSS pixels), the arrangement that fits it, and the window's scale there.
const screens = [
    { name: "the window's own size", width: 1190, height: 552, arrangement: "desktop", scale: 1 },
    { name: "a large desktop", width: 1600, height: 900, arrangement: "desktop", scale: 1 },
    { name: "a phone on its side", width: 844, height: 390, arrangement: "desktop", scale: 390 / 552 },
    { name: "a square smaller than the window", width: 1000, height: 1000, arrangement: "desktop",
        scale: 1000 / 1190 },
    { name: "an upright phone", width: 390, height: 844, arrangement: "portrait", scale: 844 / 929 },
    { name: "an upright tablet", width: 768, height: 1024, arrangement: "portrait",
        scale: 1024 / 929 },
];

async function main() {
    const places = JSON.parse(execFileSync(program, [pictures, "--places"], { encoding: "utf8" }));
    const server = await serve(site, 0);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
        args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--allow-file-access-from-files"],
    });
    let faults = 0;
    try {
        const page = await browser.newPage();
        for (const screen of screens) {
            await page.setViewport({ width: screen.width, height: screen.height });
            await page.goto(address, { waitUntil: "load" });
            const seen = await page.evaluate(() => {
                const rect = (element) => {
                    const r = element.getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height];
                };
                const rects = { frmBukv: rect(document.getElementById("frmBukv")) };
                for (const element of document.querySelectorAll("#frmBukv [id]"))
                    rects[element.id] = element.hidden ? null : rect(element);
                return { rects, scrolls: document.documentElement.scrollHeight > innerHeight ||
                    document.documentElement.scrollWidth > innerWidth };
            });
            const wanted = places[screen.arrangement];
            const s = screen.scale;
            const [wl, wt] = seen.rects.frmBukv;
            const misplaced = [];
            const near = (a, b) => Math.abs(a - b) <= 0.5;
            for (const [id, [left, top, width, height]] of Object.entries(wanted)) {
                if (!(id in seen.rects)) {
                    misplaced.push(`${id} missing`);
                    continue;
                }
                const r = seen.rects[id];
                if (r === null)
                    continue; // hidden: takes no room
                const at = [r[0] - wl, r[1] - wt, r[2], r[3]];
                const expected = [left * s, top * s, width * s, height * s];
                if (!at.every((v, k) => near(v, expected[k])))
                    misplaced.push(`${id} at ${at.map((v) => v.toFixed(1))}, not ` +
                        `${expected.map((v) => v.toFixed(1))}`);
            }
            for (const id of Object.keys(seen.rects))
                if (!(id in wanted))
                    misplaced.push(`${id} is not in the layout`);
            // Centred on the page, whole, with nothing to scroll.
            const [, , ww, wh] = seen.rects.frmBukv;
            if (!near(wl, (screen.width - ww) / 2) || !near(wt, (screen.height - wh) / 2))
                misplaced.push(`the window at ${wl.toFixed(1)},${wt.toFixed(1)} is not centred`);
            if (seen.scrolls)
                misplaced.push("the page scrolls");
            const verdict = misplaced.length ? "FAILED" : "ok";
            console.log(`${verdict}: ${screen.name} (${screen.width} × ${screen.height}): ` +
                `${screen.arrangement} at ${s.toFixed(3)}`);
            for (const fault of misplaced.slice(0, 10))
                console.log(`    ${fault}`);
            faults += misplaced.length ? 1 : 0;
        }
        faults += await behaviour(browser, address, server);
    } finally {
        await browser.close();
        if (server.listening)
            server.close();
    }
    process.exitCode = faults ? 1 : 0;
}

// What the page shows, read from its elements.
const look = () => {
    const shown = (id) => !document.getElementById(id).hidden;
    const framed = [...document.querySelectorAll("[id^=imgBukv-].framed")]
        .map((e) => Number(e.id.slice(8)));
    const names = [...document.querySelectorAll("[id^=imgWhat-]")].filter((e) => !e.hidden)
        .map((e) => Number(e.id.slice(8)));
    return {
        framed, names, number: document.getElementById("lblNum").textContent,
        meanings: document.getElementById("lblObraz").textContent,
        truth: document.getElementById("lblAzbIst").textContent,
        box: document.getElementById("msgBox").open
            ? document.getElementById("msgBoxText").textContent : null,
        check: shown("cmdCheck"), truths: shown("lblAzbIst"),
    };
};

async function behaviour(browser, address, server) {
    // A profile of its own, which no earlier load's service worker serves.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const printed = [];
    page.on("console", (message) => {
        if (["error", "warning"].includes(message.type()))
            printed.push(message.text());
    });
    page.on("pageerror", (error) => printed.push(error.message));
    await page.setViewport({ width: 1190, height: 552, hasTouch: true });
    // The program arrives late: a click made before it is ready waits for it.
    await page.setRequestInterception(true);
    const late = (request) => {
        if (request.url().endsWith(".wasm"))
            setTimeout(() => request.continue(), 500);
        else
            request.continue();
    };
    page.on("request", late);
    // Layout shifts from the first frame on: none, as the program takes over the elements.
    await page.evaluateOnNewDocument(() => {
        window.shifted = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries())
                window.shifted += entry.value;
        }).observe({ type: "layout-shift", buffered: true });
    });
    await page.goto(address, { waitUntil: "domcontentloaded" });
    const early = await page.evaluate(() => !("ready" in document.documentElement.dataset));
    await page.click("#imgBukv-44");
    await page.waitForSelector("html[data-ready]", { timeout: 10000 });
    const steps = [];
    const step = async (name, holds) => {
        // Events a gesture or the box sends come a task or a frame later.
        await page.evaluate(() => new Promise((settled) =>
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(settled, 50)))));
        const seen = await page.evaluate(look);
        const fault = holds(seen);
        steps.push({ name, fault });
        if (fault)
            console.log(`    ${name}: ${fault}\n      saw ${JSON.stringify(seen)}`);
    };
    const items = (text) => text.split("; ").sort().join("|");
    // What a screen reader meets: the grid's cells, the images it is shown, and axe-core's
    // faults (AXE_CORE=axe.min.js; .ci/web installs it).
    const reader = async () => {
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        const all = [];
        const walk = (node) => {
            all.push(node);
            (node.children || []).forEach(walk);
        };
        walk(tree);
        const grid = all.find((node) => node.role === "grid");
        const cells = all.filter((node) => node.role === "gridcell");
        let faults = [];
        if (process.env.AXE_CORE) {
            // Through the protocol: the page's own policy lets no script of ours in.
            if (!(await page.evaluate(() => "axe" in window)))
                await page.evaluate(fs.readFileSync(process.env.AXE_CORE, "utf8"));
            // The number keeps the window's grey (3.6:1 on the window's colour at 21 px), which
            // axe's contrast rule would have darker; everything else is held to every rule.
            const result = await page.evaluate(() =>
                axe.run({ include: [["body"]], exclude: [["#lblNum"]] }));
            faults = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
        }
        return {
            grid: grid && grid.name, cells: cells.length,
            selected: cells.filter((cell) => cell.selected).map((cell) => cell.name),
            number: (cells.find((cell) => cell.name === "Червль") || {}).description,
            images: all.filter((node) => node.role === "image").map((node) => node.name),
            faults,
        };
    };
    const readerStep = async (name, holds) => {
        const seen = await reader();
        const fault = holds(seen) || (seen.faults.length ? `axe: ${seen.faults.join("; ")}` : null);
        steps.push({ name: `a screen reader: ${name}`, fault });
        if (fault)
            console.log(`    ${name}: ${fault}\n      read ${JSON.stringify(seen)}`);
    };
    await step("a click before the program was ready studies Кси", (s) =>
        !early ? "the program was ready before the click" :
        s.framed.join() !== "44" ? "not framed alone" :
        s.names.join() !== "44" ? "its name picture is not shown" :
        s.number !== "Число: 60" ? `number ${s.number}` :
        items(s.meanings.toLowerCase()) !==
            items("дух, духовность, духовное; духовные структуры; мир духов") ? "meanings" :
        s.meanings[0] !== s.meanings[0].toUpperCase() ? "no capital first" : null);

    steps.push({ name: "the window's two faces come from the site", fault: await page.evaluate(
        async () => {
            await document.fonts.ready;
            const loaded = [...document.fonts].filter((face) => face.status === "loaded")
                .map((face) => face.family.replace(/"/g, "")).sort().join();
            return loaded === "Liberation Sans,Liberation Serif" ? null : `loaded: ${loaded}`;
        }) });
    steps.push({ name: "nothing moved as the program arrived", fault: await page.evaluate(
        () => window.shifted === 0 ? null : `layout shift ${window.shifted}`) });
    await readerStep("the grid «Буквица», Кси selected and its name picture", (r) =>
        r.grid !== "Буквица" || r.cells !== 49 ? `grid ${r.grid} of ${r.cells}` :
        r.selected.join() !== "Кси" ? `selected ${r.selected}` :
        r.number !== "Число: 90" ? `Червль described by ${r.number}` :
        !r.images.includes("Ѯ – Кси (кс)") ? `images ${r.images}` : null);

    // Letter 0 is never asked: a click on it answers wrongly.
    await page.focus("#cmdCheck");
    await page.keyboard.press("Space");
    await step("a question", (s) => s.check ? "Провериться still shown" :
        s.framed.length ? "a letter framed" : !s.meanings ? "no meanings" : null);
    steps.push({ name: "the question takes the focus from the button it hid", fault:
        await page.evaluate(() => document.activeElement.id === "lblObraz" ? null
            : `the focus is on ${document.activeElement.id || document.activeElement.tagName}`) });
    await readerStep("the banner covers the name picture", (r) =>
        r.images.includes("Ѯ – Кси (кс)") ? "the covered name picture is read" :
        !r.images.includes("Выберите буквицу, отвечающую образу:") ? `images ${r.images}` : null);
    await page.click("#imgBukv-0");
    await page.click("#imgBukv-48").catch(() => {}); // under the box: nothing
    await step("a wrong answer, the box up", (s) => s.box !== "Не правильно" ? `box ${s.box}` :
        s.framed.join() !== "0" ? `framed ${s.framed}` : null);
    await page.keyboard.press("Enter");
    await page.waitForSelector("html:not([data-box])");
    await step("the box closed by Enter shows the asked letter", (s) => s.box !== null ? "open" :
        s.framed.length !== 1 || s.framed[0] === 0 || s.framed[0] === 48 ? `framed ${s.framed}` :
        s.names.join() !== s.framed.join() ? `name pictures ${s.names}` :
        !s.check ? "no Провериться" : null);

    // Again, the box closed by Escape.
    await page.click("#cmdCheck");
    await page.click("#imgBukv-0");
    await page.keyboard.press("Escape");
    await page.waitForSelector("html:not([data-box])");
    await step("a second question, its box closed by Escape", (s) => s.box !== null ? "open" :
        s.framed.length !== 1 || s.framed[0] === 0 ? `framed ${s.framed}` : null);

    // Alt with the key's text, as a Russian keyboard gives it.
    const keys = await page.createCDPSession();
    for (const type of ["rawKeyDown", "keyUp"])
        await keys.send("Input.dispatchKeyEvent", { type, modifiers: 1, key: "и", code: "KeyB",
            windowsVirtualKeyCode: 66 });
    await step("Alt+И: the alphabet truths", (s) => !s.truths ? "not entered" : null);
    for (const [letter, row] of [[8, 1], [16, 2], [24, 3]]) {
        await page.hover(`#imgBukv-${letter}`);
        await step(`the pointer over ${letter} frames row ${row}`, (s) =>
            s.framed.join() !== [0, 1, 2, 3, 4, 5, 6].map((k) => 7 * row + k).join()
                ? `framed ${s.framed}` : !s.truth ? "no sentence" : null);
    }

    // Back to study: a finger drawn over the grid clicks nothing when lifted.
    await page.click("#cmdAzbIst");
    const centre = (id) => page.$eval(`#${id}`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const from = await centre("imgBukv-10");
    const to = await centre("imgBukv-12");
    await page.touchscreen.touchStart(from.x, from.y);
    await page.touchscreen.touchMove(to.x, to.y);
    await page.touchscreen.touchEnd();
    await step("a finger drawn from 10 to 12 clicks nothing", (s) =>
        s.framed.length ? `framed ${s.framed}` : null);
    await page.touchscreen.tap(to.x, to.y);
    await step("a tap on 12 studies it", (s) => s.framed.join() !== "12" ? `framed ${s.framed}` : null);

    // Offline: once the service worker keeps the site, it opens with no server and works.
    page.off("request", late);
    await page.setRequestInterception(false);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((stopped) => server.close(stopped));
    await page.reload({ waitUntil: "load" });
    await page.waitForSelector("html[data-ready]", { timeout: 10000 });
    await page.click("#imgBukv-40");
    await step("with the server stopped, a reload opens and studies a letter", (s) =>
        s.framed.join() !== "40" ? `framed ${s.framed}` : null);

    if (printed.length)
        steps.push({ name: "nothing printed", fault: printed.join("; ") });
    for (const { name, fault } of steps)
        console.log(`${fault ? "FAILED" : "ok"}: ${name}`);
    await context.close();
    return steps.filter((s) => s.fault).length;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
