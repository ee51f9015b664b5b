#!/usr/bin/env node
// The browser build's figures, one run, side by side: node bench/web/bench_web.js BUILD_WEB BUILD
//  - a first visit's transferred size, compressed as the server sends it (gzip -9), service
//    worker's own fetches included (goal <= 8 MiB);
//  - page load to the first drawn menu frame, cold (fresh profile) and from the cache (the
//    service worker), from navigation start (goals 1.5 s and 0.5 s);
//  - main-thread time per frame during a level run at 1170x2532 (390x844 at pixel ratio 3),
//    with and without Chromium's 4x CPU slow-down (goals <= 8 ms, 60 fps held under 4x), on
//    SDL's WebGL renderer and on its software one;
//  - the same frame natively (BUILD/bench_phone_frame_bench), for the ratio web/native.
// Exits non-zero when a figure could not be measured.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { start } = require('../../tools/web/serve');
const { launchPhone, freshProfile, tap } = require('../../tests/web/chromium');

const web = path.resolve(process.argv[2] || 'build-web');
const desktop = path.resolve(process.argv[3] || 'build');
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const MiB = 1024 * 1024;
let broken = false;

function figure(name, value, unit, goal) {
  const ok = goal ? goal(value) : true;
  const shown = typeof value === 'number' && Number.isFinite(value) ? value.toFixed(unit === 'MiB' ? 2 : 1) : String(value);
  if (!(typeof value === 'number' && Number.isFinite(value) && value > 0)) broken = true;
  console.log(`${name.padEnd(58)} ${shown.padStart(8)} ${unit}${goal ? (ok ? '   (goal met)' : '   (goal missed)') : ''}`);
}

async function firstFrameMs(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.lumivoFirstFrameAt, null, { timeout: 60000 });
  return page.evaluate(() => window.lumivoFirstFrameAt);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Main-thread time per frame and frames per second over `seconds` of a running level.
async function frameFigures(phone, seconds) {
  const { page, cdp } = phone;
  await page.evaluate(() => {
    window.lumivoFrames = 0;
    const count = () => { window.lumivoFrames += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const f0 = await page.evaluate(() => window.lumivoFrames), m0 = await metrics(), t0 = Date.now();
  await wait(seconds * 1000);
  const f1 = await page.evaluate(() => window.lumivoFrames), m1 = await metrics(), t1 = Date.now();
  const frames = f1 - f0;
  return { msPerFrame: ((m1.TaskDuration - m0.TaskDuration) * 1000) / frames, fps: (frames * 1000) / (t1 - t0) };
}

async function levelRun(url, renderer, throttle) {
  const phone = await launchPhone(freshProfile());
  try {
    await firstFrameMs(phone.page, `${url}?level=2&renderer=${renderer}`);
    await wait(2000);
    await tap(phone.cdp, 195, 430);  // the dot starts
    await wait(1000);
    if (throttle > 1) await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    return await frameFigures(phone, 5);
  } finally {
    await phone.close();
  }
}

async function main() {
  const server = await new Promise((resolve) => start(web, 0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;

  // The server compresses each file once; do it before anything is timed, as a host that
  // stores its files compressed would.
  for (const f of ['index.html', 'boot.js', 'lumivo.js', 'lumivo.wasm', 'lumivo.data'])
    zlib.gzipSync(fs.readFileSync(path.join(web, f)), { level: 9 });
  let phone = await launchPhone(freshProfile());
  await firstFrameMs(phone.page, url);  // warms the server's compressed copies
  await phone.close();

  // A first visit: everything until the service worker holds the files.
  server.sent = 0;
  server.requests = [];
  phone = await launchPhone(freshProfile());
  const cold = [];
  cold.push(await firstFrameMs(phone.page, `${url}?scene=Menu`));
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await wait(2000);
  const firstVisit = server.sent;
  const cached = [];
  for (let i = 0; i < 3; ++i) {
    await phone.page.reload();
    await phone.page.waitForFunction(() => window.lumivoFirstFrameAt, null, { timeout: 60000 });
    cached.push(await phone.page.evaluate(() => window.lumivoFirstFrameAt));
  }
  await phone.close();
  for (let i = 0; i < 2; ++i) {
    phone = await launchPhone(freshProfile());
    cold.push(await firstFrameMs(phone.page, `${url}?scene=Menu`));
    await phone.close();
  }
  figure('first visit transferred (gzip, service worker included)', firstVisit / MiB, 'MiB', (v) => v <= 8);
  figure('page load to first menu frame, cold (median of 3)', median(cold), 'ms', (v) => v <= 1500);
  figure('page load to first menu frame, cached (median of 3)', median(cached), 'ms', (v) => v <= 500);

  const results = {};
  for (const renderer of ['opengles2', 'software']) {
    for (const throttle of [1, 4]) {
      const r = await levelRun(url, renderer, throttle);
      results[`${renderer}x${throttle}`] = r;
      const label = `${renderer === 'opengles2' ? 'WebGL' : 'software'} level frame, main thread${throttle > 1 ? ', 4x slower CPU' : ''}`;
      figure(label, r.msPerFrame, 'ms/frame', renderer === 'opengles2' && throttle === 1 ? (v) => v <= 8 : null);
      figure(`  frames per second`, r.fps, 'fps', renderer === 'opengles2' && throttle === 4 ? (v) => v >= 58 : null);
    }
  }

  const nativeBench = path.join(desktop, 'bench_phone_frame_bench');
  if (fs.existsSync(nativeBench)) {
    const out = JSON.parse(execFileSync(nativeBench, ['--benchmark_format=json'], {
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', LUMIVO_ASSETS: path.join(desktop, 'assets') },
      stdio: ['ignore', 'pipe', 'ignore'],
    }));
    const b = out.benchmarks[0];
    figure('native level frame at 1170x2532 (headless, mean)', b.mean_ms, 'ms/frame');
    figure('  median', b.median_ms, 'ms/frame');
    figure('web (WebGL) / native, mean frames', results.opengles2x1.msPerFrame / b.mean_ms, 'x');
  } else {
    console.log(`${nativeBench} missing (make build)`);
    broken = true;
  }
  server.close();
  if (broken) {
    console.log('a figure could not be measured');
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
