#!/usr/bin/env node
// Serves the browser build as a static web server would: node tools/web/serve.js DIR [PORT]
// [--host ADDRESS]. Gzip when the browser asks for it, the .wasm with its own type (the
// browser compiles it while it arrives), entity tags for revalidation; the service worker
// does the caching.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ttc': 'font/collection', '.ttf': 'font/ttf', '.json': 'application/json',
};
const gzipped = new Map();  // file -> {mtime, body}: each file is compressed once

function gzipOf(file, stat) {
  const hit = gzipped.get(file);
  if (hit && hit.mtime === stat.mtimeMs) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, { mtime: stat.mtimeMs, body });
  return body;
}

// Serves `root`; the server counts the bytes of the bodies it sent (server.sent) and the
// requests by path (server.requests), which the benchmarks read.
function start(root, port, host, onListening) {
  root = path.resolve(root);
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve-web: ${root}/index.html missing (make web first)`);
    process.exit(1);
  }
  const server = http.createServer((req, res) => {
  let rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.join(root, path.normalize(rel));
  if (!file.startsWith(root + path.sep) || file.includes(`${path.sep}cmake${path.sep}`)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    // Revalidated on every use (no-cache) against its tag, as a static host does: the service
    // worker's install then gets "not modified" for what the page has just fetched.
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
    };
    if (req.headers['if-none-match'] === etag) {
      server.requests.push(rel);
      res.writeHead(304, headers).end();
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') &&
                 !file.endsWith('.png');
    const body = gzip ? gzipOf(file, stat) : fs.readFileSync(file);
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method !== 'HEAD') server.sent += body.length;
    server.requests.push(rel);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  });
  server.sent = 0;
  server.requests = [];
  server.listen(port, host, () => onListening && onListening(server));
  return server;
}

module.exports = { start };

if (require.main === module) {
  const args = process.argv.slice(2);
  const hostAt = args.indexOf('--host');
  const host = hostAt >= 0 ? args.splice(hostAt, 2)[1] : '0.0.0.0';
  const root = path.resolve(args[0] || 'build-web');
  start(root, Number(args[1] || 8080), host, (server) => {
    const shown = host === '0.0.0.0' ? 'localhost' : host;
    console.log(`serve-web: ${root} on http://${shown}:${server.address().port}/`);
  });
}
