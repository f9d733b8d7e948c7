// What the page's tests and its benchmark share: the built page served on a
// free local port, and Debian's chromium started headless.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the page, and the folders given under their own prefixes (the tests
// serve the kept sessions under /replays/); resolves to the page's address.
export async function servePage(pageDir, prefixed = {}) {
  const server = http.createServer((request, response) => {
    const wanted = path.normalize(new URL(request.url, 'http://x').pathname);
    const prefix = Object.keys(prefixed).find(name => wanted.startsWith(`/${name}/`));
    const folder = prefix ? prefixed[prefix] : pageDir;
    const file = path.join(folder, prefix ? wanted.slice(prefix.length + 1) : wanted);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise(listening => server.listen(0, '127.0.0.1', listening));
  return { server, address: `http://127.0.0.1:${server.address().port}/index.html` };
}

// Chromium as the tests run it: no GPU, none of its own network traffic, the
// profile in `profile`.
export function launchChromium(profile, protocolTimeout) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`],
    protocolTimeout,
  });
}

// What the page loads, file by file, and in all.
export function pageBytes(pageDir) {
  const files = ['index.html', 'touch.js', 'zomplet.js', 'zomplet.wasm', 'zomplet.data'];
  const sizes = Object.fromEntries(files.map(file => [file, fs.statSync(path.join(pageDir, file)).size]));
  return { total: Object.values(sizes).reduce((a, b) => a + b), sizes };
}
