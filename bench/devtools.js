// SPDX-License-Identifier: GPL-3.0-or-later
// What the web benchmark needs of a browser: headless Chromium on a fresh profile, spoken to
// over the DevTools protocol through a pipe.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

// The DevTools protocol over a pipe: JSON messages, each ended by a zero byte.
class DevTools {
    constructor(input, output) {
        this.input = input;
        this.next = 1;
        this.pending = new Map();
        this.listeners = [];
        let buffered = "";
        output.on("data", (chunk) => {
            buffered += chunk.toString("utf8");
            let end;
            while ((end = buffered.indexOf("\0")) >= 0) {
                const message = JSON.parse(buffered.slice(0, end));
                buffered = buffered.slice(end + 1);
                if (message.id && this.pending.has(message.id)) {
                    const { resolve, reject, method } = this.pending.get(message.id);
                    this.pending.delete(message.id);
                    if (message.error)
                        reject(new Error(`${method}: ${message.error.message}`));
                    else
                        resolve(message.result);
                } else {
                    for (const listener of this.listeners)
                        listener(message);
                }
            }
        });
    }
    send(method, params = {}, sessionId = undefined) {
        const id = this.next++;
        this.input.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
        return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
    }
}

// Chromium on a fresh, empty profile (CHROMIUM=path overrides /usr/bin/chromium). `ended`
// runs if it ends by itself; close() ends it with its helper processes, which write to the
// profile too, and then removes the profile.
function launchChromium(ended) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "znakovit-chromium-"));
    const chromium = spawn(process.env.CHROMIUM || "/usr/bin/chromium", [
        "--headless", "--no-sandbox", "--disable-gpu", "--use-angle=swiftshader",
        "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-extensions",
        "--remote-debugging-pipe", `--user-data-dir=${profile}`, "about:blank",
    ], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"], detached: true });
    chromium.on("exit", (code) => ended && ended(code));
    const devtools = new DevTools(chromium.stdio[3], chromium.stdio[4]);
    devtools.close = () => new Promise((resolve) => {
        const removeProfile = () => {
            try {
                fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20 });
            } catch (error) {
                console.error(`${profile} left behind: ${error.message}`);
            }
            resolve();
        };
        if (chromium.exitCode !== null || chromium.signalCode !== null)
            return removeProfile();
        chromium.removeAllListeners("exit");
        chromium.once("exit", removeProfile);
        process.kill(-chromium.pid, "SIGKILL");
        setTimeout(removeProfile, 5000);
    });
    return devtools;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

module.exports = { DevTools, launchChromium, median, sleep };
