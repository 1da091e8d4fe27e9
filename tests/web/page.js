// SPDX-License-Identifier: GPL-3.0-or-later
// The page edition's first frame, as the browser lays it out before any script: at each
// screen size the window takes the arrangement and scale that fit it, and every element
// stands where znakovit_page says the layout puts it.
//   node tests/web/page.js ZNAKOVIT_PAGE PICTURES
// Needs puppeteer-core (PUPPETEER_CORE=its folder) and Chromium (CHROMIUM, else
// /usr/bin/chromium).
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const [program, pictures] = process.argv.slice(2);
const puppeteer = require(process.env.PUPPETEER_CORE || "puppeteer-core");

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
    const site = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-page-"));
    execFileSync(program, [pictures, site]);
    fs.symlinkSync(path.resolve(pictures), path.join(site, "pictures"));
    const places = JSON.parse(execFileSync(program, [pictures, "--places"], { encoding: "utf8" }));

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
            await page.goto(`file://${site}/index.html`, { waitUntil: "load" });
            const seen = await page.evaluate(() => {
                const rect = (element) => {
                    const r = element.getBoundingClientRect();
                    return [r.left, r.top, r.width, r.height];
                };
                const rects = { frmBukv: rect(document.getElementById("frmBukv")) };
                for (const element of document.querySelectorAll("#frmBukv > [id]"))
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
    } finally {
        await browser.close();
        fs.rmSync(site, { recursive: true, force: true });
    }
    process.exitCode = faults ? 1 : 0;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 1;
});
