// Serves a folder on loopback only, the way a good static web host would: the right types
// for .wasm and .data; the precompressed copy (.br, .gz) beside a file when the browser
// takes it, else gzip made here; a validator (ETag, Last-Modified) on every answer and
// "304 Not Modified" when the browser's copy is current; files named after their content
// (bubblewash.<hash>.js) cached for a year, everything else checked again on each load;
// nothing outside the folder.
//   node tests/web/serve.mjs DIR [PORT]   (PORT 0 picks a free one; the address is printed)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf', '.bwsave': 'text/plain; charset=utf-8', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json', '.css': 'text/css',
};

// The program's files carry their content's hash in their names: a new build has new names.
const contentNamed = /^bubblewash\.[0-9a-f]{12}\.(js|wasm|data)$/;

export function serve(dir, port = 0) {
  const root = fs.realpathSync(dir);
  const gzipped = new Map();  // path and version -> gzip bytes, made once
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
    const stat = fs.statSync(real);
    const accepts = req.headers['accept-encoding'] || '';
    let body = null;
    let encoding = '';
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (!new RegExp(`\\b${enc}\\b`).test(accepts) || !fs.existsSync(real + ext)) continue;
      body = fs.readFileSync(real + ext);
      encoding = enc;
      break;
    }
    if (!body) {
      body = fs.readFileSync(real);
      if (/\bgzip\b/.test(accepts) && body.length > 1024) {
        const key = `${real}:${stat.mtimeMs}:${stat.size}`;
        if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        encoding = 'gzip';
      }
    }
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[path.extname(real)] || 'application/octet-stream',
      'Cache-Control': contentNamed.test(path.basename(real)) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: tag,
      'Last-Modified': stat.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const match = req.headers['if-none-match'];
    if (match ? match.split(/\s*,\s*/).includes(tag) :
      req.headers['if-modified-since'] && Date.parse(req.headers['if-modified-since']) >= Math.floor(stat.mtimeMs / 1000) * 1000) {
      res.writeHead(304, headers).end();
      return;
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
