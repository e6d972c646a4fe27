// The loopback server web.sh serves the browser build with.
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';

function get(port, route, headers = {}) {
  return new Promise((resolve, reject) => {
    // A raw path, so that "../" reaches the server as written.
    const req = http.request({ host: '127.0.0.1', port, path: route, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the build on loopback with the types a browser needs, and nothing outside it', async (t) => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-serve-'));
  const dir = path.join(top, 'site');
  fs.mkdirSync(dir);
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>x</title>');
  fs.writeFileSync(path.join(dir, 'bubblewash.wasm'), Buffer.alloc(5000, 7));
  fs.writeFileSync(path.join(top, 'secret.txt'), 'not for the browser');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(dir, 'link.txt'));
  const server = await serve(dir, 0);
  t.after(() => { server.close(); fs.rmSync(top, { recursive: true, force: true }); });
  const port = server.address().port;
  assert.equal(server.address().address, '127.0.0.1');

  const index = await get(port, '/');
  assert.equal(index.status, 200);
  assert.match(index.headers['content-type'], /^text\/html/);

  const wasm = await get(port, '/bubblewash.wasm', { 'Accept-Encoding': 'gzip' });
  assert.equal(wasm.headers['content-type'], 'application/wasm');
  assert.equal(wasm.headers['content-encoding'], 'gzip');
  assert.deepEqual(zlib.gunzipSync(wasm.body), Buffer.alloc(5000, 7));

  for (const route of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/link.txt', '/nothing.js', '/%zz'])
    assert.ok([400, 404].includes((await get(port, route)).status), route);
});

test('sends validators, long caching only for content-named files, and the precompressed copies', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-serve-'));
  const engine = Buffer.alloc(8000, 3);
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>x</title>'.repeat(60));
  fs.writeFileSync(path.join(dir, 'bubblewash.0123456789ab.wasm'), engine);
  fs.writeFileSync(path.join(dir, 'bubblewash.0123456789ab.wasm.br'), zlib.brotliCompressSync(engine));
  fs.writeFileSync(path.join(dir, 'bubblewash.0123456789ab.wasm.gz'), zlib.gzipSync(engine));
  const server = await serve(dir, 0);
  t.after(() => { server.close(); fs.rmSync(dir, { recursive: true, force: true }); });
  const port = server.address().port;

  const page = await get(port, '/');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.ok(page.headers.etag && page.headers['last-modified']);
  assert.equal((await get(port, '/', { 'If-None-Match': page.headers.etag })).status, 304);
  assert.equal((await get(port, '/', { 'If-Modified-Since': page.headers['last-modified'] })).status, 304);
  assert.equal((await get(port, '/', { 'If-None-Match': '"something-else"' })).status, 200);

  const br = await get(port, '/bubblewash.0123456789ab.wasm', { 'Accept-Encoding': 'gzip, br' });
  assert.equal(br.headers['content-encoding'], 'br');
  assert.equal(br.headers['content-type'], 'application/wasm');
  assert.match(br.headers['cache-control'], /max-age=31536000.*immutable/);
  assert.deepEqual(zlib.brotliDecompressSync(br.body), engine);
  const gz = await get(port, '/bubblewash.0123456789ab.wasm', { 'Accept-Encoding': 'gzip' });
  assert.equal(gz.headers['content-encoding'], 'gzip');
  assert.deepEqual(zlib.gunzipSync(gz.body), engine);
  assert.notEqual(gz.headers.etag, br.headers.etag);  // one tag per encoding
  const plain = await get(port, '/bubblewash.0123456789ab.wasm');
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.deepEqual(plain.body, engine);
});
