// SPDX-License-Identifier: GPL-3.0-or-later
// A static server for the site, on this computer only, that sends the pre-compressed
// .br or .gz twin of a file when the browser accepts it. Every file the page fetches has a
// name that carries its bytes' hash, and is kept by browsers for good; every other answer (the
// page, the manifest, the service worker) says "no-cache", so the browser asks again each
// time and finds a new build's page and service worker at once, with the file's tag, by which
// a browser holding the same bytes is answered with a short 304. Nothing is taken for another
// type than it is sent as ("nosniff"), and the page is sent with the security policy it
// states itself.
//   node serve.js [site folder] [port]      (defaults: build-web/site, 8080)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const types = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".woff2": "font/woff2",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
};

// The security policy a page states in its own <meta>, or null.
function pagePolicy(file) {
    const found = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/
        .exec(fs.readFileSync(file, "utf8"));
    return found ? found[1] : null;
}

// Starts serving `root` on 127.0.0.1:`port` (0: any free port); resolves to the server.
// `types` replaces the types of some endings, to play a server that sends them otherwise.
function serve(root, port = 0, { types: replaced = {} } = {}) {
    root = path.resolve(root);
    const typeOf = { ...types, ...replaced };
    const server = http.createServer((request, response) => {
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch (error) {
            name = ""; // a broken escape names no file
        }
        const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
        const type = typeOf[path.extname(file)];
        if (!name || !file.startsWith(root + path.sep) || !type || !fs.existsSync(file)) {
            response.writeHead(404, { "Content-Type": "text/plain" });
            response.end("not found\n");
            return;
        }
        const accepted = String(request.headers["accept-encoding"] || "");
        // A file whose name carries the hash of its bytes never changes: browsers may keep it
        // for a year without asking. Any other is asked for again each time.
        const lasting = /-[0-9a-f]{12}\.[a-z0-9]+$/.test(name);
        const headers = { "Content-Type": type, Vary: "Accept-Encoding",
            "Cache-Control": lasting ? "public, max-age=31536000, immutable" : "no-cache",
            "X-Content-Type-Options": "nosniff" };
        // The page's policy, as the page states it in its <meta>.
        const policy = path.extname(file) === ".html" ? pagePolicy(file) : null;
        if (policy)
            headers["Content-Security-Policy"] = policy;
        let body = file;
        for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
            if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
                headers["Content-Encoding"] = encoding;
                body = file + suffix;
                break;
            }
        }
        // A tag for the bytes sent, so that a browser asking again ("no-cache") is told that
        // what it holds is still the file, and need not fetch it twice.
        const stat = fs.statSync(body);
        headers.ETag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
        if (String(request.headers["if-none-match"] || "").split(/\s*,\s*/).includes(headers.ETag)) {
            delete headers["Content-Type"];
            response.writeHead(304, headers);
            response.end();
            return;
        }
        headers["Content-Length"] = stat.size;
        response.writeHead(200, headers);
        if (request.method === "HEAD")
            response.end();
        else
            fs.createReadStream(body).pipe(response);
    });
    return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (require.main === module) {
    const root = path.resolve(process.argv[2] || "build-web/site");
    serve(root, Number(process.argv[3] || 8080)).then((server) =>
        console.log(`Serving ${root} at http://127.0.0.1:${server.address().port}/`));
}

module.exports = { serve, pagePolicy };
