// SPDX-License-Identifier: GPL-3.0-or-later
// The page as Lighthouse judges it. Serves the site on 127.0.0.1 (packaging/web/serve.js, with
// its compressed twins and its headers, as a host would) and runs Lighthouse on it N times with
// each preset: mobile (Lighthouse's own: a mid-range phone on a slow 4G network, simulated)
// and desktop. Prints the medians of the performance score, total blocking time, time to
// interactive, largest contentful paint and cumulative layout shift, and the scores for
// accessibility, best practices and SEO; and every audit of those three that did not pass in
// some run, with what it found, so that it can be fixed. Served over plain HTTP: 127.0.0.1 is
// a secure context for browsers, and Lighthouse judges it as a site served over HTTPS.
//   node bench/lighthouse.js SITE [--runs N] [--presets mobile,desktop] [--reports DIR]
// Lighthouse itself is installed once from npm into ~/.cache/znakovit/lighthouse-VERSION;
// CHROMIUM=path overrides /usr/bin/chromium. The JSON report of each run is kept in DIR (a
// new folder under the system's temporary one by default).
"use strict";
const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve } = require("../packaging/web/serve.js");
const { median } = require("./devtools.js");

const version = "12.2.3";
const usage = "usage: node bench/lighthouse.js SITE [--runs N] [--presets mobile,desktop] " +
    "[--reports DIR]";
const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const runs = Number(option("--runs", 3));
const presets = String(option("--presets", "mobile,desktop")).split(",");
const reports = option("--reports", undefined);
if (args.length !== 1 || args[0].startsWith("--") || !(runs >= 1) ||
    presets.some((preset) => !["mobile", "desktop"].includes(preset))) {
    console.error(usage);
    process.exit(2);
}
const site = path.resolve(args[0]);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

// Lighthouse at its version, installed once for every checkout on this computer.
function lighthouse() {
    const home = path.join(os.homedir(), ".cache", "znakovit", `lighthouse-${version}`);
    const bin = path.join(home, "node_modules", "lighthouse", "cli", "index.js");
    if (!fs.existsSync(bin)) {
        console.log(`Installing Lighthouse ${version} into ${home}`);
        fs.mkdirSync(home, { recursive: true });
        execFileSync("npm", ["install", "--prefix", home, "--no-audit", "--no-fund",
            `lighthouse@${version}`], { stdio: ["ignore", "inherit", "inherit"] });
    }
    return bin;
}

// One run; resolves to Lighthouse's report (its JSON, parsed), also kept in `file`.
function run(bin, url, preset, file) {
    const flags = [bin, url, "--output=json", `--output-path=${file}`, "--quiet",
        "--only-categories=performance,accessibility,best-practices,seo",
        "--chrome-flags=--headless=new --no-sandbox"];
    if (preset === "desktop")
        flags.push("--preset=desktop");
    return new Promise((resolve, reject) => {
        const child = spawn(process.execPath, flags, {
            env: { ...process.env, CHROME_PATH: chromium },
            stdio: ["ignore", "ignore", "pipe"],
        });
        let errors = "";
        child.stderr.on("data", (chunk) => { errors += chunk; });
        child.on("error", reject);
        child.on("exit", (code) => {
            if (code !== 0 || !fs.existsSync(file))
                return reject(new Error(`Lighthouse ended with ${code}:\n${errors.trim()}`));
            const report = JSON.parse(fs.readFileSync(file, "utf8"));
            if (report.runtimeError)
                return reject(new Error(`Lighthouse: ${report.runtimeError.code}: `
                    + report.runtimeError.message));
            resolve(report);
        });
    });
}

// What an audit found, a line for each item, in words: the elements' snippets and
// explanations, or the URLs and values it lists.
function findings(audit) {
    const items = (audit.details && audit.details.items) || [];
    const lines = [];
    const text = (value) => {
        if (value === null || value === undefined)
            return "";
        if (typeof value !== "object")
            return String(value);
        if (value.type === "node")
            return [value.snippet, value.nodeLabel && `(${value.nodeLabel})`,
                value.explanation && `: ${value.explanation.replace(/\s+/g, " ")}`]
                .filter(Boolean).join(" ");
        if (value.type === "source-location")
            return `${value.url}:${value.line + 1}:${value.column + 1}`;
        if (value.type === "subitems")
            return value.items.map((item) => Object.values(item).map(text).join(" ")).join("; ");
        if (value.url || value.value || value.text)
            return String(value.url || value.value || value.text);
        return JSON.stringify(value);
    };
    for (const item of items)
        lines.push(Object.entries(item).filter(([key]) => !["type"].includes(key))
            .map(([key, value]) => `${key}: ${text(value)}`).filter((line) => !/: $/.test(line))
            .join(", "));
    return lines;
}

async function main() {
    const bin = lighthouse();
    const folder = reports ? path.resolve(reports)
        : fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-lighthouse-"));
    fs.mkdirSync(folder, { recursive: true });
    const server = await serve(site);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const chromiumVersion = execFileSync(chromium, ["--version"],
        { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
    console.log(`Lighthouse ${version}, ${chromiumVersion}; ${runs} runs of each preset of `
        + `${site}; `
        + `load average ${os.loadavg().map((value) => value.toFixed(2)).join(" ")}`);
    let failed = false;
    for (const preset of presets) {
        const results = [];
        for (let i = 0; i < runs; ++i)
            results.push(await run(bin, url, preset, path.join(folder, `${preset}-${i + 1}.json`)));
        const score = (category) => {
            const scores = results.map((report) => report.categories[category].score);
            return scores.some((value) => value === null) ? "–"
                : `${Math.round(median(scores) * 100)}`;
        };
        const metric = (id, unit) => {
            const values = results.map((report) => report.audits[id] &&
                report.audits[id].numericValue).filter(Number.isFinite);
            if (!values.length)
                return "–";
            return unit === "ms" ? `${median(values).toFixed(0)} ms` : median(values).toFixed(3);
        };
        console.log(`${preset}: performance ${score("performance")}, `
            + `total blocking time ${metric("total-blocking-time", "ms")}, `
            + `time to interactive ${metric("interactive", "ms")}, `
            + `largest contentful paint ${metric("largest-contentful-paint", "ms")}, `
            + `cumulative layout shift ${metric("cumulative-layout-shift")}; `
            + `first contentful paint ${metric("first-contentful-paint", "ms")}, `
            + `speed index ${metric("speed-index", "ms")}; `
            + `accessibility ${score("accessibility")}, `
            + `best practices ${score("best-practices")}, SEO ${score("seo")} `
            + `(medians of ${runs})`);
        // What Lighthouse could not judge, and what it warned of: an audit that ends in an error
        // counts for nothing in its category's score.
        const errors = new Map();
        for (const report of results)
            for (const [id, audit] of Object.entries(report.audits))
                if (audit.scoreDisplayMode === "error" && !errors.has(id))
                    errors.set(id, audit.errorMessage);
        if (errors.size)
            console.log(`  not judged (Lighthouse's own error): ${[...errors.keys()].join(", ")}: `
                + `${[...new Set(errors.values())].join("; ")}`);
        for (const warning of new Set(results.flatMap((report) => report.runWarnings || [])))
            console.log(`  warning: ${warning.replace(/\s+/g, " ")}`);
        // The audits of the three categories that ought to be whole, that some run failed.
        for (const category of ["accessibility", "best-practices", "seo"]) {
            const failing = new Map();
            for (const report of results)
                for (const { id } of report.categories[category].auditRefs) {
                    const audit = report.audits[id];
                    if (audit.score === null || audit.score >= 1 ||
                        ["notApplicable", "informative", "manual"].includes(audit.scoreDisplayMode))
                        continue;
                    if (!failing.has(id))
                        failing.set(id, { audit, runs: 0 });
                    ++failing.get(id).runs;
                }
            for (const [id, { audit, runs: times }] of failing) {
                failed = true;
                console.log(`  ${category} failed: ${id} "${audit.title}" `
                    + `(${times} of ${runs} runs, score ${audit.score})`
                    + `${audit.displayValue ? `: ${audit.displayValue}` : ""}`);
                for (const line of findings(audit))
                    console.log(`    ${line}`);
            }
        }
    }
    if (!failed)
        console.log("Every audit of accessibility, best practices and SEO passed.");
    console.log(`Reports in ${folder}; load average after `
        + `${os.loadavg().map((value) => value.toFixed(2)).join(" ")}`);
    server.close();
}

main().then(() => process.exit(0), (error) => {
    console.error("lighthouse: " + error.message);
    process.exit(1);
});
