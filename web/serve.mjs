// Serves the web build on the network: node web/serve.mjs DIR [--port P] [--host H].
// Compressible files go gzipped when the browser takes it, as a real host would send them.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { extname, join, normalize, resolve, sep } from 'node:path';

const args = process.argv.slice(2);
const root = resolve(args.find(a => !a.startsWith('--') && !/^\d+$/.test(a)) ?? 'build/web');
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
};
const port = Number(option('--port', '8080'));
const host = option('--host', '127.0.0.1');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.xml': 'application/xml', '.png': 'image/png', '.jpg': 'image/jpeg',
};
const gzipped = new Map();  // path -> { mtime, body }

async function body(path, st, wantsGzip) {
  const raw = await readFile(path);
  if (!wantsGzip || extname(path) === '.png' || extname(path) === '.jpg') return { raw };
  const hit = gzipped.get(path);
  if (hit && hit.mtime === st.mtimeMs) return { gz: hit.body };
  const gz = gzipSync(raw, { level: 9 });
  gzipped.set(path, { mtime: st.mtimeMs, body: gz });
  return { gz };
}

const server = createServer(async (req, res) => {
  const url = new URL(req.url, 'http://x');
  let rel = decodeURIComponent(url.pathname);
  if (rel.endsWith('/')) rel += 'index.html';
  const path = normalize(join(root, rel));
  if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
  try {
    const st = await stat(path);
    if (!st.isFile()) throw new Error('not a file');
    const { raw, gz } = await body(path, st, /\bgzip\b/.test(req.headers['accept-encoding'] ?? ''));
    const headers = { 'content-type': types[extname(path)] ?? 'application/octet-stream',
                      'cache-control': 'no-cache' };
    if (gz) headers['content-encoding'] = 'gzip';
    res.writeHead(200, headers).end(gz ?? raw);
    console.log(`${req.method} ${url.pathname} 200 ${(gz ?? raw).length}`);
  } catch {
    res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
    console.log(`${req.method} ${url.pathname} 404`);
  }
});
server.listen(port, host, () => {
  const { port: p } = server.address();
  console.log(`Overhill for the browser: http://${host === '0.0.0.0' ? 'localhost' : host}:${p}/`);
});
