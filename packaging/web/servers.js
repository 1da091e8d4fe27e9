// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the built site behind the web servers a host would use (nginx with nginx.conf, Caddy with
// the Caddyfile, and serve.js), each on this computer only, and asks each for every file of the
// site as a browser would: with brotli and gzip, with gzip only, and with neither. Each answer
// must carry the file's type, "nosniff", the twin the browser takes, the file's own bytes, the
// caching that lets a new build be found (a year for hashed names, "no-cache" for the rest),
// Vary where the answer depends on the browser's encodings, and an ETag that a repeated
// question is answered by with a 304; the page, the security policy its own <meta> states.
//   node servers.js <site folder> [nginx] [caddy] [serve.js]    (all three when none is named)
//   node servers.js <site folder> nginx|caddy|serve.js --serve   (keeps it running, to try by hand)
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve, pagePolicy } = require("./serve.js");

const here = __dirname;
const nginxModule = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";

// The type each ending must be sent as; for text, in UTF-8.
const types = {
    ".html": "text/html",
    ".css": "text/css",
    ".woff2": "font/woff2",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".txt": "text/plain",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};
// A name carrying its bytes' hash, which browsers may keep for good.
const hashed = /-[0-9a-f]{12}\.[a-z0-9]+$/;
const lasting = "public, max-age=31536000, immutable";
// The encodings a browser may ask for, and the twin (if any) each should be answered with, best
// first.
const askings = [
    { name: "br+gzip", header: "br, gzip", twins: [["br", ".br"], ["gzip", ".gz"]] },
    { name: "gzip", header: "gzip", twins: [["gzip", ".gz"]] },
    { name: "identity", header: "identity", twins: [] },
];

// Servers still running, stopped however this program ends.
const running = new Set();
process.on("exit", () => {
    for (const server of running)
        server.kill();
});

// A port nobody listens on at the moment.
function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on("error", reject);
        probe.listen(0, "127.0.0.1", () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// One request; resolves to { status, headers, body } with the body as sent, still compressed.
function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        const request = http.get(url, { headers, agent: false }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => resolve({ status: response.statusCode,
                headers: response.headers, body: Buffer.concat(chunks) }));
            response.on("error", reject);
        });
        request.on("error", reject);
        request.setTimeout(10000, () => request.destroy(new Error("no answer in 10 s")));
    });
}

// Starts `command` in its own process group, with `scratch` to be removed when it is stopped, and
// waits until `url` answers; resolves to { url, stop() }. Rejects with one line naming `kind` and
// why when it cannot start, exits early or does not answer in 10 s.
function startProcess(kind, command, args, options, url, scratch) {
    const stderr = [];
    let exited = null;
    const child = childProcess.spawn(command, args, {
        ...options, detached: true, stdio: ["ignore", "ignore", "pipe"] });
    child.stderr.setEncoding("utf8");
    child.stderr.on("data", (text) => {
        stderr.push(...text.split("\n").filter((line) => line.trim()));
        stderr.splice(0, stderr.length - 20);
    });
    const lastWords = () => stderr.length ? `: ${stderr[stderr.length - 1].trim()}` : "";
    // The server's workers are in its group; a server that ignored the polite signal is ended
    // with them.
    const record = {
        kill() {
            if (exited === null) {
                try {
                    process.kill(-child.pid, "SIGKILL");
                } catch {
                    // already gone
                }
            }
            fs.rmSync(scratch, { recursive: true, force: true });
            running.delete(record);
        },
    };
    running.add(record);
    const ended = new Promise((resolve) => {
        child.on("exit", (code, signal) => {
            exited = signal || code;
            resolve();
        });
        child.on("error", (error) => {
            exited = exited ?? error.code;
            resolve();
        });
    });
    const stop = async () => {
        if (exited === null) {
            child.kill("SIGTERM");
            const late = setTimeout(() => record.kill(), 5000);
            await ended;
            clearTimeout(late);
        }
        record.kill();
    };
    record.stop = stop;
    return new Promise((resolve, reject) => {
        let spawnError = null;
        child.on("error", (error) => { spawnError = error; });
        const deadline = Date.now() + 10000;
        const fail = async (why) => {
            await stop();
            reject(new Error(`${kind}: ${why}`));
        };
        const poll = () => {
            if (spawnError?.code === "ENOENT")
                return fail(`${command} is not installed (not found on PATH)`);
            if (spawnError)
                return fail(`cannot start ${command}: ${spawnError.message}`);
            if (exited !== null)
                return fail(`${command} ended (${exited}) before answering${lastWords()}`);
            if (Date.now() > deadline)
                return fail(`no answer at ${url} in 10 s${lastWords()}`);
            get(url).then(() => resolve({ url, stop }), () => setTimeout(poll, 100));
        };
        setTimeout(poll, 50);
    });
}

// A main configuration for nginx, run as this user in `scratch`, holding the server block of
// nginx.conf with the site's folder and the port put in. The rest of the http context is as
// Debian's nginx.conf has it, compression on the fly and all, which the block must hold against.
function nginxConfig(site, port, scratch) {
    const block = fs.readFileSync(path.join(here, "nginx.conf"), "utf8");
    const quoted = (text) => `"${text.replace(/(["\\$])/g, "\\$1")}"`;
    let listens = 0;
    const local = block
        .replace(/^(\s*)listen\s[^;]*;\n/gm, (line, indent) =>
            listens++ ? "" : `${indent}listen 127.0.0.1:${port};\n`)
        .replace(/^(\s*)root\s[^;]*;/m, (line, indent) => `${indent}root ${quoted(site)};`);
    if (!listens || !/^\s*root /m.test(block))
        throw new Error("nginx: nginx.conf has no listen or root line to put the test's in");
    fs.writeFileSync(path.join(scratch, "znakovit.conf"), local);
    const at = (name) => quoted(path.join(scratch, name));
    // As root, nginx would hand the requests to "nobody", who may not read the site.
    const root = process.getuid && process.getuid() === 0;
    const user = root ? `user ${os.userInfo().username};\n` : "";
    return `${user}load_module ${nginxModule};
daemon off;
worker_processes 1;
pid ${at("nginx.pid")};
error_log stderr;
events {
    worker_connections 64;
}
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    sendfile on;
    gzip on;
    access_log off;
    client_body_temp_path ${at("body")};
    proxy_temp_path ${at("proxy")};
    fastcgi_temp_path ${at("fastcgi")};
    uwsgi_temp_path ${at("uwsgi")};
    scgi_temp_path ${at("scgi")};
    include ${at("znakovit.conf")};
}
`;
}

// Starts `kind` ("nginx", "caddy" or "serve.js") serving `site` on 127.0.0.1 at a free port;
// resolves to { url, stop() }.
async function startServer(kind, site) {
    site = path.resolve(site);
    const port = await freePort();
    const url = `http://127.0.0.1:${port}/`;
    if (kind === "serve.js") {
        const server = await serve(site, port);
        return { url, stop: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }) };
    }
    if (kind !== "nginx" && kind !== "caddy")
        throw new Error(`${kind}: no such server here (nginx, caddy or serve.js)`);
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), `znakovit-${kind}-`));
    try {
        if (kind === "nginx") {
            fs.writeFileSync(path.join(scratch, "nginx.conf"), nginxConfig(site, port, scratch));
            return await startProcess(kind, "nginx",
                ["-p", scratch, "-c", path.join(scratch, "nginx.conf"), "-e", "stderr"],
                {}, url, scratch);
        }
        // Caddy keeps its data and settings in the scratch folder, listens on this computer only
        // and opens no admin endpoint.
        const env = { ...process.env, HOME: scratch,
            XDG_DATA_HOME: path.join(scratch, "data"),
            XDG_CONFIG_HOME: path.join(scratch, "config"),
            ZNAKOVIT_SITE: site, ZNAKOVIT_ADDRESS: `http://127.0.0.1:${port}`,
            ZNAKOVIT_BIND: "127.0.0.1", ZNAKOVIT_ADMIN: "off" };
        return await startProcess(kind, "caddy",
            ["run", "--adapter", "caddyfile", "--config", path.join(here, "Caddyfile")],
            { env, cwd: scratch }, url, scratch);
    } catch (error) {
        fs.rmSync(scratch, { recursive: true, force: true });
        throw error;
    }
}

// The site's files, as paths under `site` with "/", leaving out the .br and .gz twins.
function siteFiles(site, under = "") {
    const files = [];
    for (const entry of fs.readdirSync(path.join(site, under), { withFileTypes: true })) {
        const name = under ? `${under}/${entry.name}` : entry.name;
        if (entry.isDirectory())
            files.push(...siteFiles(site, name));
        else if (!/\.(br|gz)$/.test(name) || !fs.existsSync(path.join(site, name.slice(0, -3))))
            files.push(name);
    }
    return files.sort();
}

// What is wrong with `answer`'s Content-Type for a file ending in `ending`, or null.
function typeFault(answer, ending) {
    const sent = answer.headers["content-type"];
    if (!sent)
        return "Content-Type is missing";
    const [media, ...parameters] = sent.split(";").map((part) => part.trim().toLowerCase());
    const charset = parameters.find((parameter) => parameter.startsWith("charset="));
    if (media !== types[ending])
        return `Content-Type is ${sent}, not ${types[ending]}`;
    if (media.startsWith("text/") && charset !== "charset=utf-8")
        return `Content-Type is ${sent}, without charset=utf-8`;
    if (charset && charset !== "charset=utf-8")
        return `Content-Type is ${sent}`;
    return null;
}

// A header's value as a fault tells it.
function shown(value) {
    return value === undefined ? "missing" : `"${value}"`;
}

// The tokens of a header that may be listed, in lower case.
function listed(value) {
    return String(value || "").split(",").map((token) => token.trim().toLowerCase())
        .filter(Boolean);
}

// What is wrong with the headers that keep a file from being taken for another kind or the
// page from running anything but the site's own files, or null.
function guardFault(answer, ending, policy) {
    const sniff = answer.headers["x-content-type-options"];
    if (sniff !== "nosniff")
        return `X-Content-Type-Options is ${shown(sniff)}, not "nosniff"`;
    const sent = answer.headers["content-security-policy"];
    if (ending === ".html" && sent !== policy)
        return `Content-Security-Policy is ${shown(sent)}, not the page's own "${policy}"`;
    return null;
}

// Asks the server at `url` for every file of `site` as described at the top; throws one Error
// listing every fault, each with the file's name, or returns what was checked.
async function checkHeaders(url, site, kind = url) {
    site = path.resolve(site);
    const faults = [];
    const files = siteFiles(site);
    // The policy the page states in its own <meta>, which the server must send with it alike.
    const policy = pagePolicy(path.join(site, "index.html"));
    if (!policy)
        faults.push("index.html states no Content-Security-Policy");
    const address = (name) => new URL(name.split("/").map(encodeURIComponent).join("/"), url);
    for (const name of files) {
        const ending = path.extname(name);
        const file = path.join(site, name);
        const bytes = fs.readFileSync(file);
        const twinned = fs.existsSync(file + ".br") || fs.existsSync(file + ".gz");
        const tags = new Map();
        if (!types[ending])
            faults.push(`${name}: no type is known here for its ending`);
        for (const asking of askings) {
            const fault = (what) => faults.push(`${name} with ${asking.name}: ${what}`);
            const headers = { "Accept-Encoding": asking.header };
            let answer;
            try {
                answer = await get(address(name), headers);
            } catch (error) {
                fault(`no answer: ${error.message}`);
                continue;
            }
            if (answer.status !== 200) {
                fault(`answered ${answer.status}, not 200`);
                continue;
            }
            if (types[ending]) {
                const wrong = typeFault(answer, ending);
                if (wrong)
                    fault(wrong);
            }
            const unguarded = guardFault(answer, ending, policy);
            if (unguarded)
                fault(unguarded);
            const [expected] = asking.twins.filter(([, suffix]) => fs.existsSync(file + suffix))
                .map(([encoding]) => encoding);
            const encoding = answer.headers["content-encoding"];
            if (expected && !encoding)
                fault(`Content-Encoding is missing, not ${expected}`);
            else if (encoding !== expected)
                fault(`Content-Encoding is ${encoding}, not ${expected || "none"}`);
            let body = answer.body;
            try {
                if (encoding === "br")
                    body = zlib.brotliDecompressSync(body);
                else if (encoding === "gzip")
                    body = zlib.gunzipSync(body);
            } catch (error) {
                fault(`the ${encoding} body cannot be decoded: ${error.message}`);
            }
            if (!body.equals(bytes))
                fault(`the body (${body.length} bytes) is not the file's ${bytes.length} bytes`);
            const caching = hashed.test(name) ? lasting : "no-cache";
            const cacheControl = answer.headers["cache-control"];
            if (cacheControl !== caching)
                fault(`Cache-Control is ${shown(cacheControl)}, not "${caching}"`);
            const vary = listed(answer.headers.vary).filter((token) => token === "accept-encoding");
            if (twinned && !vary.length)
                fault("Vary does not name Accept-Encoding");
            if (vary.length > 1)
                fault(`Vary names Accept-Encoding ${vary.length} times`);
            const tag = answer.headers.etag;
            if (!tag) {
                fault("ETag is missing");
                continue;
            }
            // A strong tag stands for these very bytes: answers in two encodings must not share
            // one.
            const sent = encoding || "identity";
            const other = tags.get(tag);
            if (!tag.startsWith("W/") && other && other.sent !== sent)
                fault(`ETag ${tag} is the same as the ${other.sent} answer's with ${other.asking}`);
            tags.set(tag, { sent, asking: asking.name });
            let again;
            try {
                again = await get(address(name), { ...headers, "If-None-Match": tag });
            } catch (error) {
                fault(`no answer when asked again: ${error.message}`);
                continue;
            }
            if (again.status !== 304) {
                fault(`asked again with If-None-Match: ${tag}, answered ${again.status}, not 304`);
                continue;
            }
            // A 304 stands in for the 200, so it must say the same of caching.
            const kept = again.headers["cache-control"];
            if (kept !== caching)
                fault(`the 304's Cache-Control is ${shown(kept)}, not "${caching}"`);
            if (again.headers.etag !== tag)
                fault(`the 304's ETag is ${again.headers.etag}, not ${tag}`);
            if (twinned && !listed(again.headers.vary).includes("accept-encoding"))
                fault("the 304's Vary does not name Accept-Encoding");
        }
    }
    const page = fs.readFileSync(path.join(site, "index.html"));
    for (const asking of [askings[0], askings[2]]) {
        const fault = (what) => faults.push(`/ with ${asking.name}: ${what}`);
        try {
            const answer = await get(new URL("/", url), { "Accept-Encoding": asking.header });
            const encoding = answer.headers["content-encoding"];
            const body = encoding === "br" ? zlib.brotliDecompressSync(answer.body)
                : encoding === "gzip" ? zlib.gunzipSync(answer.body) : answer.body;
            if (answer.status !== 200 || !body.equals(page))
                fault(`answered ${answer.status}, not the page`);
            else if (answer.headers["cache-control"] !== "no-cache")
                fault(`Cache-Control is ${shown(answer.headers["cache-control"])}, not "no-cache"`);
            else if (typeFault(answer, ".html") || guardFault(answer, ".html", policy))
                fault(typeFault(answer, ".html") || guardFault(answer, ".html", policy));
        } catch (error) {
            fault(error.message);
        }
    }
    const missings = ["no-such-page.html", "znakovit-000000000000.wasm", "icons/no-such.png"];
    for (const missing of missings) {
        try {
            const answer = await get(address(missing));
            if (answer.status !== 404)
                faults.push(`${missing}, which is not there: answered ${answer.status}, not 404`);
        } catch (error) {
            faults.push(`${missing}, which is not there: ${error.message}`);
        }
    }
    // An address with a broken escape is refused, and the server goes on answering.
    try {
        const broken = await get(new URL("/%E0%A4%A", url));
        const after = await get(new URL("/", url));
        if (broken.status < 400 || broken.status > 499 || after.status !== 200)
            faults.push(`/%E0%A4%A: answered ${broken.status}, then / ${after.status}`);
    } catch (error) {
        faults.push(`/%E0%A4%A: ${error.message}`);
    }
    if (faults.length)
        throw new Error(faults.map((fault) => `${kind}: ${fault}`).join("\n"));
    return `${files.length} files × ${askings.length} encodings: types, nosniff, the page's `
        + "policy, compression, caching, Vary and ETags as the site needs";
}

async function main() {
    const [site, ...rest] = process.argv.slice(2);
    const keep = rest.includes("--serve");
    const kinds = rest.filter((argument) => argument !== "--serve");
    if (!site || !fs.existsSync(path.join(site, "index.html")) || (keep && kinds.length !== 1)) {
        console.error("usage: node servers.js <site folder> [nginx] [caddy] [serve.js]\n"
            + "       node servers.js <site folder> nginx|caddy|serve.js --serve");
        process.exit(2);
    }
    // Ended from outside, the servers (in their own process groups, out of the signal's reach)
    // are stopped too.
    for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
        process.on(signal, () => Promise.all([...running].map((server) => server.stop()))
            .finally(() => process.exit(130)));
    }
    if (keep) {
        const server = await startServer(kinds[0], site);
        console.log(`${kinds[0]}: serving ${path.resolve(site)} at ${server.url} (Ctrl+C ends it)`);
        return;
    }
    let failed = false;
    for (const kind of kinds.length ? kinds : ["nginx", "caddy", "serve.js"]) {
        let server;
        try {
            server = await startServer(kind, site);
            console.log(`${kind}: ${await checkHeaders(server.url, site, kind)}`);
        } catch (error) {
            console.error(error.message);
            failed = true;
        } finally {
            if (server)
                await server.stop();
        }
    }
    process.exit(failed ? 1 : 0);
}

if (require.main === module) {
    main().catch((error) => {
        console.error(error.message);
        process.exit(1);
    });
}

module.exports = { startServer, checkHeaders, freePort };
