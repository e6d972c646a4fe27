// Serves a folder on loopback only, the way a plain web host would: the right types for
// .wasm and .data, gzip when the browser asks, nothing outside the folder.
//   node tests/web/serve.mjs DIR [PORT]   (PORT 0 picks a free one; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json', '.css': 'text/css',
};

export function serve(dir, port = 0) {
  const root = fs.realpathSync(dir);
  const gzipped = new Map();  // path -> gzip bytes, made once
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname); } catch { res.writeHead(400).end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + path.posix.normalize(rel));
    let real;
    try { real = fs.realpathSync(file); } catch { res.writeHead(404).end('not found'); return; }
    if ((real !== root && !real.startsWith(root + path.sep)) || !fs.statSync(real).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(real)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(real);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && body.length > 1024) {
      if (!gzipped.has(real)) gzipped.set(real, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(real);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] ?? 8080);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve.mjs: ${dir || '(no folder)'} holds no index.html; build it with bash scripts/web.sh --build-only`);
    process.exit(2);
  }
  const server = await serve(dir, port);
  console.log(`Bubble Wash is served on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
