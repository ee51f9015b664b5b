// Debian's Chromium as a phone (390x844 CSS pixels at pixel ratio 3, touch), started by us on
// a profile folder (so it can be killed outright and started again on the same storage) and
// driven over the DevTools protocol by playwright-core; the build is served by
// tools/web/serve.js. Shared by the scenario and the benchmarks.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const BROWSER = process.env.LUMIVO_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };

function browserArgs(profile) {
  const args = [
    '--headless=new', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
    '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // No GPU here: WebGL and the compositor run on SwiftShader through ANGLE (with
    // --disable-gpu the compositor would read every WebGL frame back, warning each time).
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    'about:blank',
  ];
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  return args;
}

// Starts the static server on a free port of 127.0.0.1; resolves to { url, stop }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath,
      [path.join(__dirname, '../../tools/web/serve.js'), dir, '0', '--host', '127.0.0.1'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/[^ ]+:(\d+)\//.exec(out);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`serve.js ended (${code})`)));
  });
}

function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'lumivo-chromium-'));
}

// A phone on `profile`: { browser, page, cdp, kill(), close() }.
async function launchPhone(profile) {
  const proc = spawn(BROWSER, browserArgs(profile), { stdio: ['ignore', 'ignore', 'pipe'] });
  const ws = await new Promise((resolve, reject) => {
    let err = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${err}`)), 30000);
    proc.stderr.on('data', (d) => {
      err += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(err);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    proc.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium ended (${code}):\n${err}`)); });
  });
  const browser = await chromium.connectOverCDP(ws);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', { ...PHONE, screenWidth: PHONE.width, screenHeight: PHONE.height });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const exited = new Promise((resolve) => proc.on('exit', resolve));
  return {
    browser, context, page, cdp, pid: proc.pid,
    // As a phone's system ends a browser: no chance to clean up.
    kill: async () => { proc.kill('SIGKILL'); await exited; },
    close: async () => { await browser.close().catch(() => {}); proc.kill('SIGTERM'); await exited; },
  };
}

// A finger's press and lift at CSS pixels (x, y), as the touch panel sends them.
async function tap(cdp, x, y) {
  const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

module.exports = { serve, launchPhone, freshProfile, tap, PHONE, BROWSER };
