// Serves the web build's site on 127.0.0.1 with the cross-origin isolation headers, for a person
// (`make serve-web`) or the page test, which starts it on a free port of its own.
// Usage: node web/serve.mjs [SITE_FOLDER] [PORT]

import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".ogg": "audio/ogg",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

const ISOLATION_HEADERS = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
  "Cross-Origin-Resource-Policy": "same-origin",
};

// The file a request path names inside `root`, or null when it would leave it.
function fileFor(root, requestPath) {
  let path = decodeURIComponent(requestPath.split("?")[0]);
  if (path.endsWith("/")) {
    path += "index.html";
  }
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

function answer(response, status, text) {
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", ...ISOLATION_HEADERS });
  response.end(text + "\n");
}

// Starts serving `site`; resolves to the server once it listens (port 0 takes a free one).
export function startServer(site, port = 8080) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    let file;
    try {
      file = fileFor(root, request.url);
    } catch {
      answer(response, 400, "bad request path");
      return;
    }
    if (file === null) {
      answer(response, 403, "outside the site");
      return;
    }
    let size;
    try {
      const stat = statSync(file);
      if (!stat.isFile()) {
        throw new Error("not a file");
      }
      size = stat.size;
    } catch {
      answer(response, 404, "not found: " + request.url);
      return;
    }
    response.writeHead(200, {
      "Content-Type": CONTENT_TYPES[extname(file)] ?? "application/octet-stream",
      "Content-Length": size,
      "Cache-Control": "no-cache",
      ...ISOLATION_HEADERS,
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once("error", failed);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] ?? "build-web/site";
  const port = Number(process.argv[3] ?? 8080);
  try {
    statSync(join(site, "index.html"));
  } catch {
    console.error(`serve: no site in ${site}; run make web first`);
    process.exit(1);
  }
  const server = await startServer(site, port);
  console.log(`Serving ${resolve(site)} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
