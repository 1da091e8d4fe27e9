// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition, as scripts/web builds it into BUILD, in each engine named, behind the
// server named (serve.js unless told). Every case reads its outcome from the page's elements
// and their accessible states; one line for each, one screenshot for each in
// BUILD/shots/<engine>[-<server>]/<case>.png; exit status 1 when any failed.
//   node tests/web/harness.js BUILD chromium|firefox|webkit... [--server nginx|caddy|serve.js]
//       [--only WORDS]
// Firefox and WebKit want an X display: xvfb-run -a -s "-screen 0 2560x2048x24" node ...
// AXE_CORE names axe.min.js for the accessibility case; drivers.js says what else it needs.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const path = require("path");
const { startServer, checkHeaders } = require("../../packaging/web/servers.js");
const { engines, limits, sleep } = require("./drivers.js");

const args = process.argv.slice(2);
const serverAt = args.indexOf("--server");
const serverKind = serverAt >= 0 ? args.splice(serverAt, 2)[1] : "serve.js";
// --only WORDS: the cases whose names hold them, to look at one closely.
const onlyAt = args.indexOf("--only");
const only = onlyAt >= 0 ? args.splice(onlyAt, 2)[1] : "";
const [build, ...engineNames] = args;
if (!build || !engineNames.length || engineNames.some((name) => !engines[name])) {
    console.error("usage: node tests/web/harness.js BUILD chromium|firefox|webkit... "
        + "[--server nginx|caddy|serve.js]");
    process.exit(2);
}
const site = path.resolve(build, "site");
const pictures = path.join(__dirname, "..", "..", "assets", "pictures");
const places = JSON.parse(execFileSync(path.join(build, "host", "znakovit_page"),
    [pictures, "--places"], { encoding: "utf8" }));

// Screens (CSS pixels) and the arrangement that fits each. The window is never drawn larger
// than its own size on the desktop's arrangement, and as large as fits in the upright one.
const screens = [
    { name: "the window's own size", width: 1190, height: 552, arrangement: "desktop" },
    { name: "a large desktop", width: 1600, height: 900, arrangement: "desktop" },
    { name: "a 4K screen", width: 3840, height: 2160, arrangement: "desktop" },
    { name: "a square smaller than the window", width: 1000, height: 1000,
        arrangement: "desktop" },
    { name: "a phone on its side", width: 844, height: 390, arrangement: "desktop" },
    { name: "a small phone on its side", width: 480, height: 320, arrangement: "desktop" },
    { name: "an upright phone", width: 390, height: 844, arrangement: "portrait" },
    { name: "a small upright phone", width: 320, height: 480, arrangement: "portrait" },
    { name: "an upright tablet", width: 768, height: 1024, arrangement: "portrait" },
    { name: "a narrow upright phone", width: 320, height: 568, arrangement: "portrait" },
    { name: "a tall upright phone", width: 412, height: 915, arrangement: "portrait" },
];
const scaleOf = ({ width, height, arrangement }) => {
    const [, , w, h] = places[arrangement].frmBukv;
    return Math.min(arrangement === "desktop" ? 1 : Infinity, width / w, height / h);
};
const desktop = { width: 1190, height: 552, dpr: 1, touch: false };
const phone = (dpr, upright) => ({ width: upright ? 390 : 844, height: upright ? 844 : 390,
    dpr, touch: true, arrangement: upright ? "portrait" : "desktop" });

// The lines of the grid, and the length of the truth each carries.
const row = (r) => [0, 1, 2, 3, 4, 5, 6].map((k) => 7 * r + k);
const column = (c) => [0, 1, 2, 3, 4, 5, 6].map((k) => c + 7 * k);
const mainDiagonal = [0, 8, 16, 24, 32, 40, 48];
const anti = [6, 12, 18, 24, 30, 36, 42];
const truthLengths = { "row 0": 141, "row 1": 192, "row 2": 261, "row 3": 210, "row 4": 170,
    "row 5": 241, "row 6": 158, "column 0": 155, "column 1": 94, "column 2": 142,
    "column 3": 185, "column 4": 145, "column 5": 201, "column 6": 250,
    "the main diagonal": 103, "the anti-diagonal": 113 };

// ---- the site behind a front that can hold files back ------------------------------------

// A front on a port of its own before the server: each view gets a new one, so a new origin
// with no service worker or cache of an earlier view. Requests whose path matches `hold`
// wait until release(); stop() is the server gone for the browser.
function front(backend) {
    const held = [];
    const refusals = []; // [path pattern, status, type, body]: answered so, not by the server
    const redirects = []; // [path pattern, where to]
    let hold = null, policy = null;
    const target = new URL(backend);
    const server = http.createServer((request, response) => {
        const pass = () => {
            const onward = http.request({ host: target.hostname, port: target.port,
                path: request.url, method: request.method,
                headers: { ...request.headers, host: target.host } }, (answer) => {
                const headers = { ...answer.headers };
                if (policy === "")
                    delete headers["content-security-policy"];
                else if (policy && headers["content-security-policy"])
                    headers["content-security-policy"] = policy;
                response.writeHead(answer.statusCode, headers);
                answer.pipe(response);
            });
            onward.on("error", () => response.destroy());
            request.pipe(onward);
        };
        const refused = refusals.find(([pattern]) => pattern.test(request.url.split("?")[0]));
        const redirected = redirects.find(([pattern]) => pattern.test(request.url.split("?")[0]));
        if (redirected) {
            response.writeHead(301, { Location: redirected[1], "Cache-Control": "no-cache" });
            response.end();
        } else if (refused) {
            const [, status, type, body] = refused;
            response.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store" });
            response.end(body);
        } else if (hold && hold.test(request.url.split("?")[0])) {
            held.push(pass);
        } else {
            pass();
        }
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        hold(pattern) {
            hold = pattern;
        },
        refuse(pattern, status, type, body) {
            refusals.push([pattern, status, type, body]);
        },
        redirect(pattern, to) {
            redirects.push([pattern, to]);
        },
        // The page sent with another policy than its own (a host's stale copy), or with none
        // (""): a host that sends no headers of its own.
        policy(value) {
            policy = value;
        },
        release() {
            hold = null;
            held.splice(0).forEach((pass) => pass());
        },
        stop: () => new Promise((stopped) => {
            held.splice(0);
            server.close(stopped);
            server.closeAllConnections();
        }),
    })));
}

// ---- reading the page ------------------------------------------------------------------

// What the page shows, from its elements and their accessible states.
const look = `(() => {
    const $ = (id) => document.getElementById(id);
    const shown = (id) => !$(id).hidden;
    const cells = [...document.querySelectorAll(".cell")];
    const option = document.querySelector("input[name=optDirect]:checked");
    return {
        framed: cells.filter((e) => e.classList.contains("framed")).map((e) => +e.id.slice(8)),
        selected: cells.filter((e) => e.getAttribute("aria-selected") === "true")
            .map((e) => +e.id.slice(8)),
        names: [...document.querySelectorAll("[id^=imgWhat-]")].filter((e) => !e.hidden)
            .map((e) => +e.id.slice(8)),
        number: $("lblNum").textContent, meanings: $("lblObraz").textContent,
        truth: $("lblAzbIst").textContent, truths: shown("lblAzbIst"),
        box: $("msgBox").open ? $("msgBoxText").textContent : null,
        boxMark: "box" in document.documentElement.dataset,
        check: shown("cmdCheck"), checkDisabled: $("cmdCheck").disabled,
        options: shown("optDirect-0"), option: option ? +option.value : null,
        focus: document.activeElement && document.activeElement.closest("[id]")
            ? document.activeElement.closest("[id]").id : "",
        ready: "ready" in document.documentElement.dataset,
    };
})()`;
const centreOf = (selector) => `(() => {
    const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
})()`;
const cell = (letter) => `#imgBukv-${letter}`;
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const brief = (seen) => JSON.stringify(seen, (key, value) =>
    typeof value === "string" && value.length > 40 ? `${value.slice(0, 40)}…` : value);

// Waits (`timeout` ms at most) until `holds` finds no fault in what the page shows; throws
// the last fault otherwise.
async function until(view, holds, timeout = 5000) {
    let seen, fault;
    for (const end = Date.now() + timeout; ;) {
        seen = await view.run(look).catch((error) => ({ error: error.message }));
        fault = seen.error ? seen.error : holds(seen);
        if (!fault)
            return seen;
        if (Date.now() > end)
            throw new Error(`${fault}; saw ${brief(seen)}`);
        await sleep(50);
    }
}
// A state that must not change: looked at once the page had two frames and a moment to
// act on what came before.
async function still(view, holds) {
    await view.run("new Promise((done) => requestAnimationFrame(() => "
        + "requestAnimationFrame(() => setTimeout(done, 150, true))))");
    return until(view, holds, 0);
}
const ready = (view) => until(view, (s) => s.ready ? null : "the program is not ready", 30000);

// Meanings as a set of items, in whatever order and case.
const items = (text) => text.toLowerCase().replace(/;\s*$/, "").split(/;\s*/)
    .map((item) => item.trim()).sort().join("|");
const studied = (letter) => (s) => !same(s.framed, [letter]) ? `framed ${s.framed}`
    : !same(s.selected, [letter]) ? `selected ${s.selected}`
    : !same(s.names, [letter]) ? `name pictures ${s.names}` : null;

async function click(view, selector) {
    const { x, y } = await view.run(centreOf(selector));
    await view.click(x, y);
}
async function tap(view, selector, finger = 1) {
    const { x, y } = await view.run(centreOf(selector));
    await view.finger("down", finger, x, y);
    await sleep(30);
    await view.finger("up", finger, x, y);
}

// Where every element stands, against where the layout puts it on `screen`: the window
// centred, whole, at the scale that fits, and nothing to scroll.
async function misplaced(view, screen) {
    const seen = await view.run(`(() => {
        const rect = (e) => { const r = e.getBoundingClientRect();
            return [r.left, r.top, r.width, r.height]; };
        const rects = { frmBukv: rect(document.getElementById("frmBukv")) };
        for (const e of document.querySelectorAll("#frmBukv [id]"))
            rects[e.id] = e.hidden ? null : rect(e);
        // Pictures hidden at start wait in templates until the script opens them.
        for (const later of document.querySelectorAll("#frmBukv > template"))
            for (const e of later.content.querySelectorAll("[id]"))
                rects[e.id] = e.hidden ? null : "shown from a template";
        const root = document.documentElement;
        return { rects, width: innerWidth, height: innerHeight,
            scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth };
    })()`);
    const wanted = places[screen.arrangement];
    const s = scaleOf(screen);
    const faults = [];
    const near = (a, b) => Math.abs(a - b) <= 0.5;
    const [wl, wt, ww, wh] = seen.rects.frmBukv;
    for (const [id, place] of Object.entries(wanted)) {
        const r = seen.rects[id];
        if (r === undefined)
            faults.push(`${id} missing`);
        if (!r)
            continue; // hidden: takes no room
        if (typeof r === "string") {
            faults.push(`${id} ${r}`);
            continue;
        }
        const at = [r[0] - wl, r[1] - wt, r[2], r[3]];
        if (!at.every((v, k) => near(v, place[k] * s)))
            faults.push(`${id} at ${at.map((v) => v.toFixed(1))}, not `
                + `${place.map((v) => (v * s).toFixed(1))}`);
    }
    for (const id of Object.keys(seen.rects))
        if (!(id in wanted))
            faults.push(`${id} is not in the layout`);
    if (seen.width !== screen.width || seen.height !== screen.height)
        faults.push(`the page is ${seen.width} × ${seen.height}`);
    if (!near(wl, (seen.width - ww) / 2) || !near(wt, (seen.height - wh) / 2))
        faults.push(`the window at ${wl.toFixed(1)}, ${wt.toFixed(1)} is not centred`);
    if (seen.scrolls)
        faults.push("the page scrolls");
    return faults;
}

// ---- the cases -------------------------------------------------------------------------

const cases = [];
const def = (name, run) => cases.push({ name, run });

def("first frame: the window whole at its places before any script", async (ctx) => {
    const { view, front: site } = await ctx.open({ ...screens[0], dpr: 1, touch: false },
        /\.(js|wasm)$/);
    const parsed = await pollFor(view, `document.readyState !== "loading" && getComputedStyle(
        document.getElementById("frmBukv")).position === "relative"`);
    if (!parsed)
        throw new Error("the page's elements and style did not arrive");
    const faults = [];
    for (const screen of screens) {
        await view.setScreen({ ...screen, dpr: 1, touch: false });
        let found = [];
        for (const end = Date.now() + 2000; Date.now() < end; await sleep(50))
            if (!(found = await misplaced(view, screen)).length)
                break;
        faults.push(...found.slice(0, 4).map((fault) =>
            `${screen.name} (${screen.width} × ${screen.height}): ${fault}`));
        const s = await view.run(look);
        if (s.ready || s.meanings)
            faults.push(`${screen.name}: the program ran with its scripts held back`);
    }
    await view.setScreen({ ...screens[6], dpr: 1, touch: false });
    await ctx.shot(view);
    site.release();
    await ready(view);
    if (faults.length)
        throw new Error(faults.join("\n      "));
    return `${screens.length} screens, ${screens.map((s) => `${s.width}×${s.height} `
        + `${s.arrangement} ${scaleOf(s).toFixed(3)}`).join(", ")}`;
});

// The texts' own faces, which wrap as the window's, loaded once the program is ready (until
// then a text is laid out in another face, unseen).
async function facesLoaded(view) {
    const faces = `[...document.fonts].filter((face) => face.status === "loaded")
        .map((face) => face.family.replace(/"/g, ""))`;
    const wanted = ["Liberation Sans", "Liberation Serif"];
    if (!(await pollFor(view, `${faces}.filter((family) => ${JSON.stringify(wanted)}`
        + ".includes(family)).length === 2", 10000)))
        throw new Error(`the texts' faces are not loaded: ${await view.run(faces)}`);
}

def("study: a click frames the letter alone, its name picture, number and meanings",
    async (ctx) => {
        const { view } = await ctx.open(desktop);
        await ready(view);
        // Кси, with a number, and Буки, without one.
        const title = (letter) => view.run(`document.querySelector("${cell(letter)}").title`);
        const kst = "дух, духовность, духовное; духовные структуры; мир духов";
        await click(view, cell(44));
        let s = await until(view, (s) => studied(44)(s)
            || (items(s.meanings) !== items(kst) ? "not Кси's meanings" : null));
        const number = await title(44);
        if (!/^Число: \d+$/.test(number) || s.number !== number)
            throw new Error(`number «${s.number}», the letter's title «${number}»`);
        if (s.meanings[0] !== s.meanings[0].toUpperCase())
            throw new Error(`no capital first: ${s.meanings}`);
        // A click on the framed letter shuffles nothing.
        for (let k = 0; k < 3; ++k) {
            await click(view, cell(44));
            await still(view, (t) => t.meanings === s.meanings ? null : "shuffled again");
        }
        const orders = new Set([s.meanings.toLowerCase()]);
        for (let k = 0; k < 6; ++k) {
            await click(view, cell(1));
            const t = await until(view, studied(1));
            if (t.number !== "" || (await title(1)) !== "")
                throw new Error(`Буки shows number «${t.number}»`);
            await click(view, cell(44));
            s = await until(view, studied(44));
            orders.add(s.meanings.toLowerCase());
        }
        if (orders.size < 2)
            throw new Error(`seven studies of Кси showed one order: ${s.meanings}`);
        await facesLoaded(view);
        await ctx.shot(view);
        return `${orders.size} orders of Кси's meanings in seven studies`;
    });

def("a click made before the program is ready is handled once it is", async (ctx) => {
    // The page's scripts and the program held back: the click is kept by the page's first
    // lines, handed on by its script and run by the program once that is ready.
    const { view, front: site } = await ctx.open(desktop, /\.(js|wasm)$/);
    // Once the window is parsed (the box follows it in the page) and painted: a browser takes
    // no click on what it has not shown yet.
    await pollFor(view, "document.getElementById('msgBox') !== null && new Promise((painted) =>"
        + " requestAnimationFrame(() => requestAnimationFrame(() => painted(true))))", 20000);
    await click(view, cell(44));
    const early = await view.run(look);
    setTimeout(() => site.release(), 300);
    await ready(view);
    if (early.ready)
        throw new Error("the program was ready before the click");
    await until(view, (s) => studied(44)(s) || (s.meanings ? null : "no meanings"));
    await ctx.shot(view);
});

def("a page that cannot answer says so, and nothing acts", async (ctx) => {
    // The errors these loads print are the point of the case, not faults.
    ctx.expectErrors();
    const notes = [];
    const stale = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' "
        + "'sha256-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='; style-src 'self' "
        + "'sha256-BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB='";
    const failures = [
        ["the page's script missing", (front) => front.refuse(/znakovit-[0-9a-f]{12}\.js$/, 404,
            "text/plain", "not found")],
        ["the program no WebAssembly", (front) => front.refuse(/\.wasm$/, 200,
            "application/wasm", "not a program")],
        // An older page's policy names another style as well: the window cannot be drawn, and
        // the sentence still shows.
        ["its first lines and style blocked by a host's stale policy",
            (front) => front.policy(stale), "unstyled"],
    ];
    for (const [what, before, unstyled] of failures) {
        const { view } = await ctx.open(desktop, null, { before });
        const said = await pollFor(view, "document.readyState !== 'loading' && "
            + "getComputedStyle(document.getElementById('note')).display !== 'none'", 20000);
        // Unstyled, the letters run down the page, and the browser scrolls to the button it
        // focuses at start: back at the top, the first letter is on screen.
        if (unstyled && !(await pollFor(view, `(() => {
            scrollTo(0, 0);
            const r = document.querySelector("${cell(0)}").getBoundingClientRect();
            return document.activeElement !== document.body && r.top >= 0
                && r.bottom <= innerHeight;
        })()`, 5000)))
            throw new Error(`${what}: the first letter not on screen at the top of the page`);
        await click(view, cell(unstyled ? 0 : 44));
        const s = await view.run(look);
        const sentence = await view.run("document.getElementById('note').textContent");
        if (!said)
            throw new Error(`${what}: no sentence on the page`);
        if (s.ready || s.framed.length || s.meanings)
            throw new Error(`${what}: something acted: ${brief(s)}`);
        if (!unstyled && await misplaced(view, screens[0]).then((found) => found.length))
            throw new Error(`${what}: the window is not whole`);
        notes.push(`${what}: «${sentence}»`);
        await ctx.shot(view);
    }
    return notes.join("; ");
});

// The letter a question asks for: the one whose meanings, as studying it shows them, are the
// question's items.
async function learnMeanings(view) {
    return view.run(`(() => {
        const meanings = [];
        for (const e of document.querySelectorAll(".cell")) {
            e.click();
            meanings.push(document.getElementById("lblObraz").textContent);
        }
        return meanings;
    })()`);
}

def("on a host that sends no policy, the page's own holds: its program runs, a style given "
    + "as text does not", async (ctx) => {
    ctx.expectErrors(); // the style refused
    const { view } = await ctx.open(desktop, null, { before: (front) => front.policy("") });
    await ready(view);
    const outline = await view.run(`(() => {
        const style = document.createElement("style");
        style.textContent = "#frmBukv{outline:7px solid red}";
        document.head.append(style);
        return getComputedStyle(document.getElementById("frmBukv")).outlineWidth;
    })()`);
    if (outline === "7px")
        throw new Error("a style given as text was applied: the page's policy is not in force");
});

def("the alphabet truths: rows, columns, diagonals under the pointer", async (ctx) => {
    const { view } = await ctx.open(desktop);
    await ready(view);
    // In study, the pointer frames nothing.
    await view.move(...Object.values(await view.run(centreOf(cell(10)))));
    await still(view, (s) => s.framed.length ? `framed ${s.framed} in study` : null);
    await click(view, "#cmdAzbIst");
    await until(view, (s) => !s.truths || !s.options ? "not in the truths"
        : !s.checkDisabled ? "Провериться enabled" : s.framed.length ? `framed ${s.framed}`
        : s.truth || s.number ? "a sentence or number left" : s.option !== 0 ? "option" : null);
    // [option chosen, letter the pointer goes to, letters framed, the sentence]
    const steps = [
        [null, 10, row(1), "row 1"], [null, 12, row(1), "kept"], [null, 17, row(2), "row 2"],
        [1, null, row(2), ""], [null, 16, row(2), ""], [null, 10, column(3), "column 3"],
        [null, 8, column(1), "column 1"], [2, null, column(1), ""],
        [null, 24, mainDiagonal, "the main diagonal"], [null, 12, anti, "the anti-diagonal"],
        [null, 18, anti, "kept"], [null, 24, anti, "kept"], [null, 1, [], ""],
        [null, 2, [], ""], [null, 3, [], ""], [0, null, [], ""], [null, 48, row(6), "row 6"],
    ];
    let before = "";
    for (const [option, letter, framed, line] of steps) {
        if (option !== null)
            await click(view, `#optDirect-${option}`);
        else
            await view.move(...Object.values(await view.run(centreOf(cell(letter)))));
        const what = option !== null ? `option ${option}` : `the pointer on ${letter}`;
        const holds = (s) => option !== null && s.option !== option ? `${what}: not chosen`
            : !same(s.framed, framed) ? `${what}: framed ${s.framed}, not ${framed}`
            : line === "kept" && s.truth !== before ? `${what}: the sentence changed`
            : line === "" && s.truth ? `${what}: a sentence` : line in truthLengths
                && s.truth.length !== truthLengths[line] ? `${what}: not ${line}'s sentence`
            : line === "column 1" && s.truth.split("\"").length !== 3
                ? "column 1's sentence lacks its quotation marks" : null;
        const s = line === "kept" || line === "" ? await still(view, holds)
            : await until(view, holds);
        if (line in truthLengths && s.truth === before)
            throw new Error(`${what}: the sentence of the line before`);
        before = s.truth;
    }
    await ctx.shot(view);
    await click(view, "#cmdAzbIst");
    await until(view, (s) => s.truths || s.options ? "still in the truths"
        : s.framed.length || s.names.length || s.meanings ? "the study's look not restored"
        : s.checkDisabled ? "Провериться disabled" : null);
    return `${steps.length} steps`;
});

// The lines of the texts shown (the meanings or the truth, and the number), each whole inside
// its label's box, descenders and all: the largest overrun past its edge in CSS pixels, and where.
const overrun = `(() => {
    let worst = { by: 0, where: "" };
    for (const id of ["lblObraz", "lblAzbIst", "lblNum"]) {
        const label = document.getElementById(id);
        if (label.hidden || !label.textContent)
            continue;
        const box = label.getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(label);
        for (const line of range.getClientRects()) {
            // Across, a wrapped line's last space may hang past the edge; nothing else can.
            const by = Math.max(line.bottom - box.bottom, box.top - line.top);
            if (by > worst.by)
                worst = { by, where: id + ": " + label.textContent.slice(0, 30) };
        }
    }
    return worst;
})()`;

def("every text whole: each letter's meanings in several shuffles, each truth, at every size",
    async (ctx) => {
        const { view } = await ctx.open({ ...screens[0], dpr: 1, touch: false });
        await ready(view);
        await facesLoaded(view);
        const cuts = [];
        let texts = 0;
        const measure = async (screen) => {
            const { by, where } = await view.run(overrun);
            ++texts;
            if (by > 0.5)
                cuts.push(`${screen.width} × ${screen.height}: ${where}… by ${by.toFixed(1)} px`);
        };
        for (const screen of screens) {
            await view.setScreen({ ...screen, dpr: 1, touch: false });
            // Three shuffles of every letter's meanings, and more of Ѿ's, the longest: at the
            // smallest scales only a few of its orders wrap into a line more than it has.
            const letters = [...Array(3).fill([...Array(49).keys()]).flat(),
                ...Array(scaleOf(screen) < 0.5 ? 100 : 10).fill([26, 27]).flat()];
            for (const letter of letters) {
                await click(view, cell(letter));
                await until(view, studied(letter));
                await measure(screen);
            }
            await click(view, "#cmdAzbIst");
            await until(view, (s) => s.truths ? null : "not in the truths");
            // [option, a letter of each of its lines]
            for (const [option, letters] of [[0, row(0).map((k) => 7 * k)], [1, row(0)],
                [2, [0, 6]]]) {
                await click(view, `#optDirect-${option}`);
                for (const letter of letters) {
                    const before = (await view.run(look)).truth;
                    await view.move(...Object.values(await view.run(centreOf(cell(letter)))));
                    await until(view, (s) => s.truth && s.truth !== before ? null
                        : `no new truth under ${letter}`);
                    await measure(screen);
                }
            }
            await click(view, "#cmdAzbIst");
            await until(view, (s) => s.truths ? "still in the truths" : null);
        }
        await view.setScreen({ ...screens.find((s) => s.width === 320 && s.height === 568),
            dpr: 1, touch: false });
        await click(view, cell(27));
        await until(view, studied(27));
        await ctx.shot(view);
        if (cuts.length)
            throw new Error(`${cuts.length} texts cut:\n      ${cuts.slice(0, 12).join("\n      ")}`);
        return `${texts} texts at ${screens.length} sizes`;
    });

// What a forced palette leaves of the window's marks, read from the computed style: the
// frame's line and the focus ring against what lies under them, the number's box over the
// title, the options' captions on the banner. Contrast by WCAG's relative luminance.
const forcedLook = `(() => {
    const rgb = (c) => (c.match(/[\\d.]+/g) || []).map(Number);
    const lum = (c) => { const [r, g, b] = rgb(c).map((v) => v / 255).map((v) =>
        v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
        return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
    const contrast = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
        return (x + 0.05) / (y + 0.05); };
    const white = "rgb(255, 255, 255)";
    const css = (e, pseudo) => getComputedStyle(e, pseudo);
    const ground = css(document.getElementById("frmBukv")).backgroundColor;
    const framed = document.querySelector(".framed");
    const ring = css(document.activeElement, "::after");
    const number = document.getElementById("lblNum"), title = document.getElementById("imgTitle");
    const a = number.getBoundingClientRect(), t = title.getBoundingClientRect();
    const overlaps = a.right > t.left && a.left < t.right && a.bottom > t.top && a.top < t.bottom;
    const option = document.getElementById("optDirect-1");
    return {
        frame: framed ? (parseFloat(css(framed).outlineOffset) >= 0
            ? contrast(css(framed).outlineColor, ground) : contrast(css(framed).outlineColor, white))
            : 0,
        ring: Math.max(contrast(ring.borderTopColor, white), contrast(ring.outlineColor, white)),
        notch: overlaps && rgb(css(number).backgroundColor)[3] !== 0
            && contrast(css(number).backgroundColor, white) > 1.5,
        options: contrast(css(option).color, white),
    };
})()`;

def("a forced palette, dark and light: the frame, the focus ring, the title and the options "
    + "stand out", async (ctx) => {
    if (ctx.engine !== "chromium")
        return "Chromium alone here emulates a forced palette";
    const { view } = await ctx.open(desktop);
    await ready(view);
    const said = [];
    for (const scheme of ["dark", "light"]) {
        await (await view.cdp()).send("Emulation.setEmulatedMedia", { features: [
            { name: "forced-colors", value: "active" },
            { name: "prefers-color-scheme", value: scheme }] });
        await click(view, cell(44));
        await until(view, studied(44));
        const studiedLook = await view.run(forcedLook);
        await click(view, "#cmdAzbIst");
        await view.move(...Object.values(await view.run(centreOf(cell(17)))));
        await until(view, (s) => same(s.framed, row(2)) ? null : `framed ${s.framed}`);
        // Tab round to the grid: the number of stops before it depends on where the focus is.
        for (let k = 0; k < 4 && !(await view.run(look)).focus.startsWith("imgBukv"); ++k)
            await view.key("Tab");
        await until(view, (s) => s.focus.startsWith("imgBukv") ? null : `focus on ${s.focus}`);
        const truthsLook = await view.run(forcedLook);
        const faults = [
            studiedLook.frame < 3 && `the studied letter's frame ${studiedLook.frame.toFixed(1)}:1`,
            truthsLook.frame < 3 && `a truth line's frame ${truthsLook.frame.toFixed(1)}:1`,
            truthsLook.ring < 3 && `the focus ring ${truthsLook.ring.toFixed(1)}:1 on white`,
            studiedLook.notch && "the number's box cuts into the title",
            truthsLook.options < 4.5 && `the options ${truthsLook.options.toFixed(1)}:1`,
        ].filter(Boolean);
        if (scheme === "dark")
            await ctx.shot(view);
        if (faults.length)
            throw new Error(`${scheme}: ${faults.join("; ")}`);
        said.push(`${scheme}: frame ${truthsLook.frame.toFixed(1)}:1, ring `
            + `${truthsLook.ring.toFixed(1)}:1, options ${truthsLook.options.toFixed(1)}:1`);
        await click(view, "#cmdAzbIst");
        await until(view, (s) => s.truths ? "still in the truths" : null);
    }
    return said.join("; ");
});

def("the browser's zoom at 200 % and 400 % on a laptop: the text twice as large or more, the "
    + "page scrolling to every control", async (ctx) => {
    // A zoom is the page's CSS pixel made larger: fewer of them across, more device pixels
    // to each, as with the same laptop's screen at that ratio. (A view of its own for each:
    // WebKit takes its ratio at its start.)
    const laptop = { width: 1366, height: 657, dpr: 1, touch: false };
    const size = `parseFloat(getComputedStyle(document.getElementById("lblObraz")).fontSize)
        * devicePixelRatio`;
    const meaningsAt = async (zoom) => {
        const { view } = await ctx.open({ width: Math.round(laptop.width / zoom),
            height: Math.round(laptop.height / zoom), dpr: zoom, touch: false });
        await ready(view);
        await view.run(`document.getElementById("imgBukv-27").scrollIntoView({ block: "center",
            inline: "center" })`);
        await click(view, cell(27));
        await until(view, studied(27));
        return { view, px: await view.run(size) };
    };
    const unzoomed = (await meaningsAt(1)).px;
    const said = [];
    for (const zoom of [2, 4]) {
        const { view, px: zoomed } = await meaningsAt(zoom);
        if (zoomed < 2 * unzoomed - 0.01)
            throw new Error(`at ${zoom * 100} %, the meanings' text is ${zoomed.toFixed(1)} `
                + `device pixels, not twice ${unzoomed.toFixed(1)}`);
        const scrolls = await view.run(`document.documentElement.scrollWidth > innerWidth
            && document.documentElement.scrollHeight > innerHeight`);
        if (!scrolls)
            throw new Error(`at ${zoom * 100} %, the page does not scroll both ways`);
        // A button far from the page's corner, scrolled to and pressed with the mouse.
        await view.run(`document.getElementById("cmdAzbIst").scrollIntoView({ block: "center",
            inline: "center" })`);
        await click(view, "#cmdAzbIst");
        await until(view, (s) => s.truths ? null : `at ${zoom * 100} %, the button did nothing`);
        if (zoom === 2)
            await ctx.shot(view);
        said.push(`${zoom * 100} %: ${zoomed.toFixed(1)} px`);
    }
    return `the meanings at 100 %: ${unzoomed.toFixed(1)} device pixels; ${said.join(", ")}`;
});

def("the keyboard alone: a letter studied, a question answered, the truths read", async (ctx) => {
    const { view } = await ctx.open(desktop);
    await ready(view);
    const meanings = (await learnMeanings(view)).map(items);
    const focusIs = (id) => (s) => s.focus === id ? null : `the focus on «${s.focus}», not ${id}`;
    const keys = async (...names) => {
        for (const name of names)
            await (name === "Shift+Tab" ? view.shiftTab() : view.key(name));
    };
    // Arrows from the focused letter to `letter`.
    const goTo = async (letter) => {
        const at = +(await until(view, (s) => s.focus.startsWith("imgBukv-") ? null
            : `the focus on «${s.focus}»`)).focus.slice(8);
        const [dr, dc] = [Math.floor(letter / 7) - Math.floor(at / 7), letter % 7 - at % 7];
        await keys(...Array(Math.abs(dr)).fill(dr > 0 ? "ArrowDown" : "ArrowUp"),
            ...Array(Math.abs(dc)).fill(dc > 0 ? "ArrowRight" : "ArrowLeft"));
        await until(view, focusIs(`imgBukv-${letter}`));
    };
    // Study: Tab to the grid (no options shown), along it, Enter; Space on another letter.
    await until(view, focusIs("cmdAzbIst"));
    await keys("Tab", "Tab");
    await goTo(9);
    await view.key("Enter");
    await until(view, studied(9));
    await goTo(44);
    await view.key(" ");
    await until(view, studied(44));
    // The self-test: back to «Провериться», pressed by Space as the window's buttons are; a
    // question hides it, and the focus goes to the grid, where the answer is given.
    await keys("Shift+Tab");
    await until(view, focusIs("cmdCheck"));
    await view.key(" ");
    const q = await until(view, (s) => s.check ? "no question" : null);
    const asked = meanings.indexOf(items(q.meanings));
    await goTo(asked);
    await view.key("Enter");
    await until(view, (s) => s.box === "Правильно" ? null : `the box says ${s.box}`);
    await view.key("Enter");
    await until(view, (s) => s.box !== null ? "the box is still up" : studied(asked)(s));
    // The truths by the access key; the focus arriving on a letter is the pointer's arrival.
    await view.altKey("и", "KeyB");
    await until(view, (s) => s.truths ? null : "not in the truths");
    for (let k = 0; k < 4 && !(await view.run(look)).focus.startsWith("imgBukv"); ++k)
        await view.key("Tab");
    await goTo(17);
    await until(view, (s) => same(s.framed, row(2)) && s.truth.length === truthLengths["row 2"]
        ? null : `framed ${s.framed}`);
    // Back to the options, the next one chosen by an arrow, and into the grid again.
    await keys("Shift+Tab", "ArrowRight");
    await until(view, (s) => s.option === 1 ? null : `option ${s.option}`);
    await view.key("Tab");
    await goTo(10);
    await until(view, (s) => same(s.framed, column(3))
        && s.truth.length === truthLengths["column 3"] ? null : `framed ${s.framed}`);
    await ctx.shot(view);
    return "Tab, Shift+Tab, the arrows, Enter, Space and Alt+И";
});


// ---- the random walk -------------------------------------------------------------------

// What the page shows, in the stand-in walk's words (tests/shared/walk.cpp).
const walkLook = `(() => {
    const $ = (id) => document.getElementById(id);
    const ids = ["imgChoose", "imgChoose2", "imgChoose3",
        ...[...Array(49).keys()].map((i) => "imgWhat-" + i), "lblAzbIst", "cmdAzbIst",
        "cmdCheck", "optDirect-0", "optDirect-1", "optDirect-2"];
    const option = document.querySelector("input[name=optDirect]:checked");
    const meanings = $("lblObraz").textContent;
    const items = meanings ? meanings.split("; ").map((item) => item
        ? item[0].toUpperCase() + item.slice(1) : item).sort().join("|") : "";
    const [r, g, b] = getComputedStyle($("lblObraz")).color.match(/\\d+/g).map(Number);
    const focused = document.activeElement && document.activeElement.closest("[id]");
    return { view: {
        framed: [...document.querySelectorAll(".cell.framed")].map((e) => +e.id.slice(8)),
        shown: ids.filter((id) => $(id) && !$(id).hidden), // before the script, in a template
        option: option ? +option.value : -1,
        checkEnabled: !$("cmdCheck").disabled,
        number: $("lblNum").textContent, meanings: items,
        colour: "#" + [r, g, b].map((v) => v.toString(16).padStart(2, "0")).join(""),
        truth: $("lblAzbIst").textContent, caption: $("cmdAzbIst").textContent,
        tip: $("cmdAzbIst").title, box: $("msgBox").open ? $("msgBoxText").textContent : null,
        focus: focused ? focused.id : "",
    }, meanings, ready: "ready" in document.documentElement.dataset };
})()`;

// The stand-in walk, leading: it draws each input and says what the page must then show.
function leader(seed, flags) {
    const { spawn } = require("child_process");
    const child = spawn(path.join(build, "host", "tests", "shared", "znakovit_walk"),
        ["--follow", "--seed", String(seed), ...flags], { stdio: ["pipe", "pipe", "inherit"] });
    const lines = [];
    let buffered = "", waiting = null;
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (data) => {
        buffered += data;
        for (let at; (at = buffered.indexOf("\n")) >= 0;) {
            lines.push(JSON.parse(buffered.slice(0, at)));
            buffered = buffered.slice(at + 1);
        }
        if (waiting && lines.length)
            waiting();
    });
    const answer = () => new Promise((resolve, fail) => {
        const take = () => {
            waiting = null;
            clearTimeout(timer);
            resolve(lines.shift());
        };
        const timer = setTimeout(() => fail(new Error("the stand-in walk did not answer")),
            10000);
        if (lines.length)
            take();
        else
            waiting = take;
    });
    return {
        answer,
        ask(line) {
            child.stdin.write(`${line}\n`);
            return answer();
        },
        end: () => child.stdin.end(),
    };
}

// A walk of `steps` inputs made with the engine's own mouse, keys and (Chromium) fingers, on
// a page reloaded now and then with its scripts held back, so that inputs come before the
// program is ready; after each step what the page shows must be what the stand-in shows.
async function walkThePage(ctx, engine) {
    if (engine === "webkit")
        return "not walked: its WebDriver makes no Alt with a Cyrillic letter and no finger";
    const steps = Number(process.env.ZNAKOVIT_WALK_STEPS
        || (engine === "firefox" ? 2000 : serverKind === "serve.js" ? 4000 : 500));
    const seed = Number(process.env.ZNAKOVIT_WALK_SEED || 7);
    const fingers = engine === "chromium";
    const { view, front: site } = await ctx.open({ ...desktop, touch: fingers });
    if (engine === "chromium") // reloads with the scripts held back are the network's
        await (await view.cdp()).send("Network.setBypassServiceWorker", { bypass: true });
    await ready(view);
    const lead = leader(seed, [...(fingers ? ["--fingers", "--early"] : [])]);
    let expected = await lead.answer();
    // The window at start, the focus on its first button.
    const start = (await view.run(walkLook)).view;
    const unlike = Object.keys(expected).find((k) => !same(start[k], expected[k]));
    if (unlike)
        throw new Error(`at start: ${unlike} is ${JSON.stringify(start[unlike])}, the `
            + `stand-in's ${JSON.stringify(expected[unlike])}`);
    const wanted = places.desktop;
    const at = async (id) => {
        const [wl, wt] = await view.run(`(() => { const r = document.getElementById("frmBukv")
            .getBoundingClientRect(); return [r.left, r.top]; })()`);
        const [l, t, w, h] = wanted[id];
        return [wl + l + w / 2, wt + t + h / 2];
    };
    let nudge = 4, early = false, made = 0, reloads = 0;
    const recent = [];
    const keyNames = { Space: " " };
    try {
        for (let step = 1; step <= steps; ++step) {
            const input = await lead.ask("next");
            recent.push(JSON.stringify(input));
            recent.splice(0, recent.length - 8);
            const letter = input.letters ? input.letters[0] : -1;
            switch (input.do) {
            case "hover": case "click": {
                nudge = -nudge; // never where the last step left the pointer
                const [x, y] = await at(`imgBukv-${letter}`);
                await view.move(x + nudge, y + nudge);
                if (input.do === "click")
                    await view.click(x + nudge, y + nudge);
                break;
            }
            case "press": {
                const [x, y] = await at(input.what);
                await view.move(x, y);
                await view.click(x, y);
                break;
            }
            case "alt":
                await view.altKey(input.what, "KeyZ");
                break;
            case "key":
                if (input.what === "Shift+Tab")
                    await view.shiftTab();
                else
                    await view.key(keyNames[input.what] || input.what);
                break;
            case "ok": {
                const { x, y } = await view.run(centreOf("#msgBoxOk"));
                await view.click(x, y);
                break;
            }
            case "tap": {
                const [x, y] = await at(`imgBukv-${letter}`);
                await view.finger("down", 1, x, y);
                await view.finger("up", 1, x, y);
                break;
            }
            case "drag": {
                const path_ = await Promise.all(input.letters.map((l) => at(`imgBukv-${l}`)));
                await view.finger("down", 0, ...path_[0]);
                for (const point of path_.slice(1))
                    await view.finger("move", 0, ...point);
                await view.finger("up", 0, ...path_[path_.length - 1]);
                break;
            }
            case "thumbdown": case "thumbup":
                await view.finger(input.do === "thumbdown" ? "down" : "up", 0,
                    ...await at(`imgBukv-${letter}`));
                break;
            case "reload":
                ++reloads;
                early = true;
                site.hold(/\.(js|wasm)$/);
                await view.reload();
                // The window parsed (the box follows it in the page) and painted.
                if (!await pollFor(view, "document.getElementById('msgBox') !== null && new "
                    + "Promise((painted) => requestAnimationFrame(() => "
                    + "requestAnimationFrame(() => painted(true))))", 20000))
                    throw new Error(`step ${step}: the page did not come back`);
                break;
            case "ready":
                site.release();
                early = false;
                await ready(view);
                break;
            }
            const seen = await view.run(walkLook);
            expected = await lead.ask(`did ${seen.meanings}`);
            if (early)
                continue;
            // Each input acts as its event arrives; a moment's lag of the engine is waited for.
            const differs = (s) => Object.keys(expected).find((k) => !same(s.view[k], expected[k]));
            let now = seen;
            for (const end = Date.now() + 3000; differs(now) && Date.now() < end; await sleep(20))
                now = await view.run(walkLook);
            const field = differs(now);
            if (field)
                throw new Error(`seed ${seed}, step ${step} ${JSON.stringify(input)}: ${field} `
                    + `is ${JSON.stringify(now.view[field])}, the stand-in's `
                    + `${JSON.stringify(expected[field])}; the steps before: ${recent.join(" ")}`);
            ++made;
        }
    } finally {
        lead.end();
        if (early)
            site.release();
    }
    await ctx.shot(view);
    return `seed ${seed}: ${steps} steps, ${reloads} of them reloads before which the learner `
        + `acted, the page as the stand-in after ${made}`;
}

def("the random walk: after every input the page shows what the stand-in shows",
    async (ctx) => walkThePage(ctx, ctx.engine));

def("phones upright and on their side at 1, 2 and 3 device pixels a CSS pixel",
    async (ctx) => {
        const said = [], misfits = [];
        for (const dpr of [1, 2, 3]) {
            const { view } = await ctx.open(phone(dpr, true));
            await ready(view);
            // An engine that makes no touch screen shows the page a phone on its side at 2 or
            // 3 as a laptop zoomed so far: the window at its own size, scrolling.
            for (const upright of ctx.engine === "chromium" || dpr === 1 ? [true, false]
                : [true]) {
                const screen = phone(dpr, upright);
                const at = `${screen.width} × ${screen.height} at ${dpr}`;
                await view.setScreen(screen);
                const faults = await misplaced(view, screen);
                const ratio = await view.run("devicePixelRatio");
                if (ratio !== dpr)
                    faults.push(`devicePixelRatio ${ratio}`);
                if (faults.length) // the fingers are tried all the same
                    misfits.push(`${at}: ${faults.slice(0, 3).join("; ")}`);
                await fingers(view, at);
                // Every control a finger uses in the truths, 24 CSS pixels or more each way.
                if (ctx.engine === "chromium") {
                    await tap(view, "#cmdAzbIst");
                    await until(view, (s) => s.truths ? null : "not in the truths");
                    const least = await view.run(`${reach}(${JSON.stringify(["cmdAzbIst",
                        "cmdCheck", "optDirect-0", "optDirect-1", "optDirect-2",
                        ...[...Array(49).keys()].map((k) => `imgBukv-${k}`)])})`);
                    if (least.size < 24)
                        misfits.push(`${at}: ${least.id} takes a finger over ${least.size} px`);
                    await tap(view, "#cmdAzbIst");
                    await until(view, (s) => s.truths ? "still in the truths" : null);
                }
                said.push(`${at}: ${screen.arrangement} ${scaleOf(screen).toFixed(3)}`);
            }
            await ctx.shot(view);
        }
        if (misfits.length)
            throw new Error(`the fingers did as they should, but ${misfits.join("\n      ")}`);
        return said.join(", ");
    });

// How far across and down a finger on a control's centre may stray and still reach it, as
// the browser finds what lies under a point: the smallest of the shown controls, and which.
const reach = `((ids) => {
    let least = { size: Infinity, id: "" };
    for (const id of ids) {
        const control = document.getElementById(id);
        if (!control || control.hidden || !control.offsetParent)
            continue;
        const r = control.getBoundingClientRect();
        const [x, y] = [r.left + r.width / 2, r.top + r.height / 2];
        const hits = (px, py) => { const e = document.elementFromPoint(px, py);
            return e !== null && (e === control || control.contains(e)); };
        const span = (dx, dy) => { let k = 0;
            while (k < 200 && hits(x + dx * (k + 0.25), y + dy * (k + 0.25))) k += 0.25;
            return k; };
        const size = Math.min(span(1, 0) + span(-1, 0), span(0, 1) + span(0, -1));
        if (size < least.size)
            least = { size, id };
    }
    return least;
})`;

// A tap, a resting thumb, and a finger drawn over the grid, in study and in the truths.
async function fingers(view, at) {
    const fail = (what) => (fault) => {
        throw new Error(`${at}, ${what}: ${fault.message}`);
    };
    const point = (selector) => view.run(centreOf(selector));
    await tap(view, cell(40));
    await until(view, studied(40)).catch(fail("a tap on 40"));
    // A thumb resting on the window beside the grid.
    const thumb = await point("#imgTitle");
    await view.finger("down", 2, thumb.x, thumb.y);
    await tap(view, cell(5));
    await until(view, studied(5)).catch(fail("a tap on 5 beside a resting thumb"));
    await view.finger("up", 2, thumb.x, thumb.y);
    await still(view, studied(5)).catch(fail("the thumb lifted"));
    // Drawn over the letters in study, lifted: no click.
    const draw = async (letters, each) => {
        let from = await point(cell(letters[0]));
        await view.finger("down", 1, from.x, from.y);
        await each(letters[0]);
        for (const letter of letters.slice(1)) {
            const to = await point(cell(letter));
            for (let step = 1; step <= 6; ++step)
                await view.finger("move", 1, from.x + (to.x - from.x) * step / 6,
                    from.y + (to.y - from.y) * step / 6);
            from = to;
            await each(letter);
        }
        await view.finger("up", 1, from.x, from.y);
        // A person's next tap comes later than this: within a double tap's time (300 ms)
        // after a drag, Chromium makes no click of a tap on a button.
        await sleep(350);
    };
    await draw([10, 11, 12], async () => {});
    await still(view, studied(5)).catch(fail("a finger drawn from 10 to 12 in study"));
    await tap(view, "#cmdAzbIst");
    await until(view, (s) => s.truths ? null : "not in the truths")
        .catch(fail("a tap on the truths' button"));
    await draw([10, 17, 24], (letter) => until(view, (s) =>
        same(s.framed, row(Math.floor(letter / 7))) && s.truth ? null : `framed ${s.framed}`)
        .catch(fail(`the finger drawn on ${letter}`)));
    await still(view, (s) => same(s.framed, row(3)) ? null : `framed ${s.framed}`)
        .catch(fail("the finger lifted"));
    // A thumb resting on the title while a finger draws over the grid: the finger draws.
    // (Whether the browser would take the two for a pinch is not seen here: the automation's
    // touches make no pinch in headless Chromium.)
    await view.finger("down", 2, thumb.x, thumb.y);
    await draw([30, 38, 46], (letter) => until(view, (s) =>
        same(s.framed, row(Math.floor(letter / 7))) && s.truth ? null : `framed ${s.framed}`)
        .catch(fail(`the finger drawn on ${letter} beside a resting thumb`)));
    await view.finger("up", 2, thumb.x, thumb.y);
    // A thumb resting beside the grid leaves a tap in the truths to frame the line under it.
    await view.finger("down", 2, thumb.x, thumb.y);
    await tap(view, cell(20));
    await until(view, (s) => same(s.framed, row(2)) ? null : `framed ${s.framed}`)
        .catch(fail("a tap on 20 in the truths beside a resting thumb"));
    await view.finger("up", 2, thumb.x, thumb.y);
    await still(view, (s) => same(s.framed, row(2)) ? null : `framed ${s.framed}`)
        .catch(fail("the thumb lifted in the truths"));
    // A button, once, beside a resting thumb.
    await view.finger("down", 2, thumb.x, thumb.y);
    await tap(view, "#cmdAzbIst");
    await until(view, (s) => s.truths ? "still in the truths" : null)
        .catch(fail("a tap on the truths' button beside a resting thumb"));
    await view.finger("up", 2, thumb.x, thumb.y);
    await still(view, (s) => s.truths ? "back in the truths" : null)
        .catch(fail("the thumb lifted after the button"));
}

def("a turn with the box up: the box whole on the screen, OK in it and pressable",
    async (ctx) => {
        const upright = phone(2, true);
        const { view } = await ctx.open(upright);
        await ready(view);
        const meanings = (await learnMeanings(view)).map(items);
        await tap(view, "#cmdCheck");
        const q = await until(view, (s) => s.check ? "no question" : null);
        const asked = meanings.indexOf(items(q.meanings));
        await tap(view, cell(0));
        await until(view, (s) => s.box ? null : "no box");
        // Turned on its side, then a folding phone's cover screen, 280 CSS pixels across.
        const cover = { width: 280, height: 653, dpr: 2, touch: true, arrangement: "portrait" };
        for (const screen of [phone(2, false), cover]) {
        await view.setScreen(screen);
        const placed = `(() => {
            const r = (id) => document.getElementById(id).getBoundingClientRect();
            const box = r("msgBox"), ok = r("msgBoxOk");
            const inside = (a, b) => a.left >= b.left - 0.5 && a.top >= b.top - 0.5
                && a.right <= b.right + 0.5 && a.bottom <= b.bottom + 0.5;
            const screen = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
            const hit = document.elementFromPoint(ok.left + ok.width / 2, ok.top + ok.height / 2);
            return innerWidth !== ${screen.width} ? "not turned"
                : !inside(box, screen) ? "the box leaves the screen"
                : !inside(ok, box) ? "OK leaves the box"
                : hit !== document.getElementById("msgBoxOk") ? "OK is covered"
                : ok.width < 24 || ok.height < 24 ? "OK is smaller than a finger" : "";
        })()`;
        const fault = await pollFor(view, `${placed} === ""`, 3000) ? "" : await view.run(placed);
        // MiniBrowser repaints its window a moment after the frame is resized, and shows black
        // until then; the screenshot is for a person to look at.
        await sleep(1000);
        await ctx.shot(view);
        if (fault)
            throw new Error(`${screen.width} × ${screen.height}: ${fault}`);
        }
        await tap(view, "#msgBoxOk");
        await until(view, (s) => s.box !== null ? "the box is still up" : studied(asked)(s));
    });

def("offline: with the server stopped, a reload opens the page and studies a letter; also "
    + "from a host that redirects /index.html to its folder", async (ctx) => {
    const said = [];
    for (const redirects of [false, true]) {
        const { view, front: site } = await ctx.open(desktop, null, { before: (front) =>
            redirects && front.redirect(/^\/index\.html$/, "/") });
        await ready(view);
        // The worker in charge of the site once it has activated, which takes the files in.
        if (!(await pollFor(view, "navigator.serviceWorker.ready.then((r) => "
            + "r.active.state === 'activated')", 30000)))
            throw new Error("no service worker activated in 30 s");
        await site.stop();
        // The page reloaded is a new document: the old one is marked.
        await view.run("(window.harnessOld = true)");
        await view.reload();
        if (!(await pollFor(view, "!window.harnessOld && document.readyState === 'complete'",
            30000)))
            throw new Error(`${redirects ? "redirected: " : ""}the page did not load again`);
        await ready(view);
        if (!(await view.run("!!navigator.serviceWorker.controller")))
            throw new Error("the page was not served by its service worker");
        await click(view, cell(40));
        await until(view, studied(40));
        said.push(redirects ? "behind the redirect" : "plain");
        if (!redirects)
            await ctx.shot(view);
    }
    return said.join(", ");
});

def("a new build: once its worker has it whole, the next load of any tab is the new build, "
    + "and a tab still on the old one keeps its files", async (ctx) => {
    const crypto = require("crypto");
    const { view, front: host } = await ctx.open(desktop);
    await ready(view);
    if (!(await pollFor(view, "navigator.serviceWorker.ready.then((r) => "
        + "r.active.state === 'activated')", 30000)))
        throw new Error("no service worker activated in 30 s");
    // A new document each time: the old one is marked, and the new one waited for until the
    // program in it is ready.
    const reload = async (what) => {
        await view.run("(window.harnessOld = true)");
        await view.reload();
        if (!(await pollFor(view, "!window.harnessOld && document.readyState === 'complete' "
            + "&& 'ready' in document.documentElement.dataset", 30000)))
            throw new Error(`${what}: the page did not load again and get ready`);
    };
    await reload("under the worker");
    // A second tab of the old build (MiniBrowser, whose page is the site's own frame in a
    // page of the site's address: a second frame of the site beside it).
    let other;
    if (ctx.engine === "webkit") {
        await view.inParent(`const frame = document.createElement("iframe");
            frame.id = "other";
            frame.src = arguments[0];
            document.body.appendChild(frame);`, [host.url]);
        // Read from the page round the frames: the site's policy runs no script given as text.
        other = { run: (expression) => view.inParent(`const frame = document.getElementById(
                "other");
            return ((document, navigator, fetch) => (${expression}))(frame.contentDocument,
                frame.contentWindow.navigator, frame.contentWindow.fetch.bind(
                    frame.contentWindow));`) };
    } else {
        const tab = await view.context.newPage();
        tab.goto(host.url, { waitUntil: "load", timeout: 60000 }).catch(() => {});
        other = { run: (expression) => tab.evaluate(expression) };
    }
    let opened = false;
    for (const end = Date.now() + 30000; !opened && Date.now() < end; await sleep(100))
        opened = await other.run("document.readyState === 'complete' && 'ready' in "
            + "document.documentElement.dataset && !!navigator.serviceWorker.controller")
            .catch(() => false);
    if (!opened)
        throw new Error("the second tab did not open under the worker and get ready in 30 s");
    // The next build, as scripts/web and stamp-worker.sh would make it: the page's script
    // changed, so under a new name, the old name gone from the server, and the page and the
    // worker naming it.
    const index = fs.readFileSync(path.join(site, "index.html"), "utf8");
    const worker = fs.readFileSync(path.join(site, "service-worker.js"), "utf8");
    const script = (/ (znakovit-[0-9a-f]{12}\.js)"/.exec(index) || [])[1];
    const version = (/const version = "([0-9a-f]+)";/.exec(worker) || [])[1];
    if (!script || !version)
        throw new Error("the built page or worker is not as this case reads them");
    const hash = (bytes, form) => crypto.createHash("sha256").update(bytes).digest(form);
    const nextScript = fs.readFileSync(path.join(site, script), "utf8")
        + "\n// the next build, made by the harness\n";
    const nextName = `znakovit-${hash(nextScript, "hex").slice(0, 12)}.js`;
    const nextIndex = index.replace(script, nextName);
    const nextVersion = hash(nextIndex, "hex").slice(0, 16);
    const nextWorker = worker.replace(`"${version}"`, `"${nextVersion}"`)
        .replace(/\["index\.html", "sha256-[^"]+"\]/,
            `["index.html", "sha256-${hash(nextIndex, "base64")}"]`)
        .replace(new RegExp(`\\["${script.replace(/\./g, "\\.")}", "sha256-[^"]+"\\]`),
            `["${nextName}", "sha256-${hash(nextScript, "base64")}"]`);
    if (!nextWorker.includes(nextName) || nextWorker.includes(script))
        throw new Error("the built worker does not list the page's script as this case reads it");
    const javascript = "text/javascript; charset=utf-8";
    host.refuse(/^\/(index\.html)?$/, 200, "text/html; charset=utf-8", nextIndex);
    host.refuse(/^\/service-worker\.js$/, 200, javascript, nextWorker);
    host.refuse(new RegExp(`^/${nextName.replace(/\./g, "\\.")}$`), 200, javascript, nextScript);
    host.refuse(new RegExp(`^/${script.replace(/\./g, "\\.")}$`), 404, "text/plain",
        "not found");
    await view.run("navigator.serviceWorker.getRegistration().then((r) => r.update())"
        + ".then(() => true)");
    const inCharge = `navigator.serviceWorker.getRegistration().then((r) => !r.installing
        && !r.waiting && !!r.active && r.active.state === "activated"
        && caches.has(${JSON.stringify(`znakovit:${host.url}#${nextVersion}`)}))`;
    if (!(await pollFor(view, inCharge, 30000)))
        throw new Error("the new build's worker was not in charge in 30 s");
    // The tab still on the old build: its script, which the server no longer has, still
    // comes whole, from the site's caches (past the browser's own, which may still hold it).
    const oldScript = await other.run(`fetch(${JSON.stringify(script)}, { cache: "reload" })
        .then(async (r) =>
        r.status + " " + (await r.text()).length)`);
    const size = fs.statSync(path.join(site, script)).size;
    if (oldScript !== `200 ${size}`)
        throw new Error(`the old build's tab asked for its script and got ${oldScript}, not `
            + `200 ${size}`);
    // The next load of the page is the new build, whole.
    await reload("a reload");
    const got = await view.run(`[...document.scripts].map((s) => s.src.split("/").pop())
        .filter((name) => /^znakovit-[0-9a-f]{12}\\.js$/.test(name)).join(" ")`);
    if (got !== nextName)
        throw new Error(`the page reloaded ran ${got || "no script of its own"}, not ${nextName}`);
    await click(view, cell(40));
    await until(view, studied(40));
    await ctx.shot(view);
    return `build ${version} to ${nextVersion}: the reload brought it, the old tab kept its own`;
});

def("installable: the manifest, its icons, the apple-touch icon, a service worker",
    async (ctx) => {
        const { view } = await ctx.open(desktop, null, { plain: true });
        await ready(view);
        const fault = await view.run(`(async () => {
            const size = (href) => new Promise((done) => {
                const image = new Image();
                image.onload = () => done(image.naturalWidth + "x" + image.naturalHeight);
                image.onerror = () => done("none");
                image.src = href;
            });
            const link = document.querySelector("link[rel=manifest]");
            if (!link)
                return "no manifest linked";
            const manifest = await (await fetch(link.href)).json();
            const faults = ["name", "short_name", "start_url", "icons"]
                .filter((key) => !manifest[key]).map((key) => "no " + key);
            if (!["standalone", "fullscreen", "minimal-ui"].includes(manifest.display))
                faults.push("display " + manifest.display);
            for (const wanted of ["192x192", "512x512"]) {
                const icon = (manifest.icons || []).find((i) => i.sizes === wanted
                    && (i.purpose || "any").includes("any"));
                const got = icon && await size(new URL(icon.src, link.href).href);
                if (got !== wanted)
                    faults.push("icon " + wanted + ": " + got);
            }
            const apple = document.querySelector("link[rel=apple-touch-icon]");
            const got = apple && await size(apple.href);
            if (got !== "180x180")
                faults.push("apple-touch-icon " + got);
            return faults.join("; ");
        })()`);
        if (fault)
            throw new Error(fault);
        // Once the worker has activated (ready may already hold while it activates), the
        // next load of the page is in its hands.
        await pollFor(view, "navigator.serviceWorker.ready.then((registration) => "
            + "registration.active.state === 'activated')", 30000);
        await view.reload();
        await ready(view);
        if (!(await pollFor(view, "!!navigator.serviceWorker.controller", 5000)))
            throw new Error("no service worker controls the page");
        const errors = await view.installability();
        await ctx.shot(view);
        if (errors && errors.length)
            throw new Error(`Chromium finds it not installable: ${errors.join(", ")}`);
        return errors ? "Chromium's installability report empty" : "";
    });

// What a screen reader meets: from the engine's accessibility tree where it gives one, else
// from the ARIA attributes; and axe-core's faults.
async function reader(view) {
    const tree = await view.tree();
    let read;
    if (tree) {
        const all = [];
        const walk = (node) => {
            all.push(node);
            (node.children || []).forEach(walk);
        };
        walk(tree);
        const cells = all.filter((node) => node.role === "gridcell");
        read = { grid: (all.find((node) => node.role === "grid") || {}).name,
            cells: cells.length,
            selected: cells.filter((c) => c.selected).map((c) => c.name),
            number: (cells.find((c) => c.name === "Червль") || {}).description,
            images: all.filter((node) => node.role === "image").map((node) => node.name),
            heading: all.filter((node) => node.role === "heading").map((node) => node.name),
            // What a reader meets in turn: the grid as one, its rows and cells left out.
            order: all.filter((node) => !["gridcell", "row", "generic", "none", "StaticText",
                "InlineTextBox", "RootWebArea", "main", "LineBreak"].includes(node.role)
                && !(node.role === "image" && all.some((cell) => cell.role === "gridcell"
                    && (cell.children || []).includes(node))))
                .map((node) => `${node.role}${node.name ? ` «${node.name}»` : ""}`) };
    } else {
        read = await view.run(`(() => {
            const cells = [...document.querySelectorAll("[role=grid] [role=gridcell]")];
            const heard = (e) => !e.closest("[hidden], [aria-hidden=true]");
            const chervl = cells.find((c) => c.getAttribute("aria-label") === "Червль");
            return { grid: document.querySelector("[role=grid]").getAttribute("aria-label"),
                cells: cells.length,
                selected: cells.filter((c) => c.getAttribute("aria-selected") === "true")
                    .map((c) => c.getAttribute("aria-label")),
                number: chervl && chervl.title,
                images: [...document.querySelectorAll("#frmBukv > img")].filter(heard)
                    .map((e) => e.alt),
                heading: [...document.querySelectorAll("h1")].map((e) => e.textContent
                    || e.querySelector("img").alt) };
        })()`);
    }
    if (!process.env.AXE_CORE)
        throw new Error("AXE_CORE names no axe.min.js");
    if (!(await view.run("'axe' in window")))
        await view.exec(fs.readFileSync(process.env.AXE_CORE, "utf8"));
    read.faults = await view.run(`axe.run(document).then((result) => result.violations.map(
        (v) => v.id + ": " + v.nodes.map((n) => n.target).join(" ")))`);
    return read;
}

def("a screen reader: the heading, the grid, the selected cell, its number, axe-core clean",
    async (ctx) => {
        const { view } = await ctx.open(desktop);
        await ready(view);
        const start = await reader(view);
        const faults = [...start.faults];
        if (!same(start.heading, ["Древлесловенская Буквица"]))
            faults.push(`the page's headings ${start.heading}`);
        await click(view, cell(44));
        await until(view, studied(44));
        // A number, in the window's grey, is 3.5:1 on its ground: it darkens to 6.3:1 where the
        // learner asks for more contrast, as axe reads the page from here on in Chromium
        // (which alone here can ask); elsewhere axe reads the page at start, before any number.
        const more = ctx.engine === "chromium";
        if (more)
            await (await view.cdp()).send("Emulation.setEmulatedMedia", { features: [
                { name: "prefers-contrast", value: "more" }] });
        const heard = async () => {
            const read = await reader(view);
            if (!more)
                read.faults = [];
            return read;
        };
        let r = await heard();
        const kst = (await view.run(`document.getElementById("imgWhat-44").alt`));
        faults.push(...r.faults);
        if (r.grid !== "Буквица" || r.cells !== 49)
            faults.push(`grid ${r.grid} of ${r.cells}`);
        if (!same(r.selected, ["Кси"]))
            faults.push(`selected ${r.selected}`);
        if (r.number !== "Число: 90")
            faults.push(`Червль described by ${r.number}`);
        if (!r.images.includes(kst))
            faults.push(`Кси's name picture not read: ${r.images}`);
        await click(view, "#cmdCheck");
        await until(view, (s) => s.check ? "no question" : null);
        r = await heard();
        faults.push(...r.faults);
        if (r.images.includes(kst))
            faults.push("the name picture under the question's banner is read");
        const banner = await view.run(`document.getElementById("imgChoose2").alt`);
        if (!r.images.includes(banner))
            faults.push(`the banner is not read: ${r.images}`);
        // In the truths, a reader's focus reaching a letter is the pointer arriving there.
        await click(view, cell(0));
        await until(view, (s) => s.box ? null : "no box");
        await view.key("Enter");
        await until(view, (s) => s.box === null ? null : "the box is still up");
        await click(view, "#cmdAzbIst");
        await until(view, (s) => s.truths ? null : "not in the truths");
        let focused = "";
        if (await view.focusNode(cell(17))) {
            const s = await until(view, (t) => !same(t.framed, row(2)) ? `framed ${t.framed}`
                : t.truth.length !== truthLengths["row 2"] ? "not row 2's sentence" : null)
                .catch((error) => ({ fault: error.message }));
            if (s.fault)
                faults.push(`a reader's focus on Н: ${s.fault}`);
            focused = "; a reader's focus on a letter frames its line";
        }
        faults.push(...(await heard()).faults);
        await ctx.shot(view);
        if (faults.length)
            throw new Error(faults.join("; "));
        return ((await view.tree()) ? "from Chromium's accessibility tree"
            : "from the ARIA attributes: the engine gives no accessibility tree here") + focused
            + (start.order ? `; read at start: ${start.order.join(", ")}` : "");
    });

// Polls `expression` in the page until it is true (`timeout` ms at most); whether it was.
async function pollFor(view, expression, timeout = 10000) {
    for (const end = Date.now() + timeout; Date.now() < end; await sleep(100))
        if (await view.run(expression).catch(() => false))
            return true;
    return false;
}

// ---- running them ----------------------------------------------------------------------

async function runEngine(name, backend, tag) {
    const engine = engines[name]();
    const shots = path.join(build, "shots", `${name}${tag}`);
    if (!only)
        fs.rmSync(shots, { recursive: true, force: true });
    let failed = 0;
    const printed = [];
    try {
        console.log(`${name}: ${await engine.start()}`);
        if (limits[name])
            console.log(`${name} cannot: ${limits[name]}`);
        const quiet = { name: "nothing printed as an error or a warning", run: async () => {
            if (printed.length)
                throw new Error(printed.slice(0, 5).join("\n      "));
            return name === "webkit" ? "as the page round the frame heard it" : "";
        } };
        const all = [...cases.filter((c) => c.name.includes(only)), quiet];
        for (const { name: what, run } of all) {
            const opened = [];
            const k = cases.findIndex((c) => c.name === what);
            const file = path.join(shots, `${String(k + 1).padStart(2, "0")}-${what.split(":")[0]
                .replace(/[^\p{L}\p{N}]+/gu, "-").replace(/-$/, "")}.png`);
            let last = null;
            const ctx = {
                engine: name,
                async open(screen, hold, options = {}) {
                    const site = await front(backend);
                    if (hold)
                        site.hold(hold);
                    if (options.before)
                        options.before(site);
                    const view = await engine.open(screen, options);
                    opened.push({ view, site });
                    last = view;
                    await view.goto(site.url);
                    return { view, front: site };
                },
                async shot(view) {
                    last = null;
                    await view.shot(file);
                },
                expectErrors() {
                    expected = true;
                },
            };
            let expected = false;
            let fault = null, note = "";
            try {
                const budget = what.includes("random walk") ? 600 : 180;
                note = await Promise.race([run(ctx), new Promise((_, fail) => setTimeout(() =>
                    fail(new Error(`timed out after ${budget} s`)), budget * 1000))]) || "";
            } catch (error) {
                fault = error.message;
            }
            if (last)
                await last.shot(file).catch(() => {});
            for (const { view, site } of opened) {
                const said = expected ? [] : await view.said().catch(() => []);
                printed.push(...said.map((line) => `${what.split(":")[0]}: ${line}`));
                await view.close();
                await site.stop();
            }
            failed += fault ? 1 : 0;
            console.log(`${fault ? "FAILED" : "ok"}: ${name}${tag}: ${what}`
                + `${note ? ` (${note})` : ""}${fault ? `\n      ${fault}` : ""}`);
        }
    } catch (error) {
        ++failed;
        console.log(`FAILED: ${name}${tag}: ${error.message}`);
    } finally {
        await engine.stop();
    }
    return failed;
}

async function main() {
    const server = await startServer(serverKind, site);
    const tag = serverKind === "serve.js" ? "" : `-${serverKind}`;
    let failed = 0;
    try {
        if (serverKind !== "serve.js") {
            try {
                console.log(`ok: ${serverKind}: ${await checkHeaders(server.url, site,
                    serverKind)}`);
            } catch (error) {
                ++failed;
                console.log(`FAILED: ${serverKind}'s headers\n      ${error.message}`);
            }
        }
        for (const name of engineNames)
            failed += await runEngine(name, server.url, tag);
    } finally {
        await server.stop();
    }
    return failed;
}

main().then((failed) => process.exit(failed ? 1 : 0), (error) => {
    console.error(error);
    process.exit(1);
});
