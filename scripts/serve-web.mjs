// Serves the page's folder over HTTP on 127.0.0.1, as a web server should
// serve it: each file with its type, the brotli or gzip copy the build wrote
// beside it when the browser takes that encoding, and the cache rules the
// names allow (a name with a hash never changes; index.html, the service
// worker and build.json are asked for again each time).
//   node scripts/serve-web.mjs SITE_DIR [PORT]        (make serve-web)
// The browser tests and the benchmarks import serveFolder.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};
// The build's compressed copies, in the order a server prefers them.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const HASHED_NAME = /-[0-9a-f]{16}\.[a-z]+$/;

function accepted(header) {
  const taken = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name.trim().toLowerCase());
  }
  return taken;
}

async function readIfThere(file) {
  try {
    return await fs.readFile(file);
  } catch {
    return null;
  }
}

// Resolves to { url, close(), setRoot(dir) }; `url` ends in a slash.
// setRoot serves another folder from then on, as a site does once a new
// build has been copied over the old one.
export async function serveFolder(root, port = 0) {
  let base = path.resolve(root);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(base, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(base + path.sep) || ENCODINGS.some(([, suffix]) => file.endsWith(suffix))) {
      response.writeHead(404).end();
      return;
    }
    const ext = path.extname(file);
    const headers = {
      'content-type': TYPES[ext] || 'application/octet-stream',
      'cache-control': HASHED_NAME.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'vary': 'Accept-Encoding',
    };
    const taken = accepted(request.headers['accept-encoding']);
    let body = null;
    for (const [encoding, suffix] of ENCODINGS) {
      if (!taken.has(encoding)) continue;
      body = await readIfThere(file + suffix);
      if (body) {
        headers['content-encoding'] = encoding;
        break;
      }
    }
    body = body || await readIfThere(file);
    if (!body) {
      response.writeHead(404).end();
      return;
    }
    headers['content-length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
    setRoot: (dir) => { base = path.resolve(dir); },
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  const port = Number(process.argv[3] || 8037);
  if (!site) {
    console.error('usage: node scripts/serve-web.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const served = await serveFolder(site, port);
  console.log(`Marrowdeep is at ${served.url} (Ctrl+C stops it)`);
}
