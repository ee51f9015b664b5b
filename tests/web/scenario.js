#!/usr/bin/env node
// The phone scenario on the browser build: node tests/web/scenario.js BUILD_WEB_DIR DESKTOP_BUILD.
// Debian's Chromium as a 390x844 phone at pixel ratio 3 with touch: accept the privacy window,
// play the guided first level by touch to the win, go home and see level 2 open; reload and
// keep the stars; kill the browser right after a win and keep them; start offline from the
// service worker; hide the page during a run and find the pause window on return; and no
// console error or warning over the whole run. Screenshots go to BUILD_WEB_DIR/shots/.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launchPhone, freshProfile, tap } = require('./chromium');

const dir = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(dir, 'shots');
fs.mkdirSync(shots, { recursive: true });

// Where the game's buttons are on a 390x844 screen (CSS pixels).
const AT = {
  privacyCheck: [55, 620], privacyAgree: [195, 689], welcomePlay: [195, 598],
  field: [195, 430], winHome: [271, 709], levelTwo: [302, 400], starCounter: { x: 8, y: 22, width: 64, height: 44 },
};

// The guided level's presses, in game seconds after the press that starts the dot: the middle
// of each green zone the simulator's bot pressed in (`lumivo sim --level 1 --autoplay green`
// of the desktop build beside this one), so the scenario follows the level as it is built.
// In the page the run starts about 0.3 s of game time later than the simulator's (measured:
// presses at the simulator's times land early by that much); the zones are 0.45 s long.
const START_DELAY = 0.32;
function guidedTaps(desktop) {
  const out = execFileSync(path.join(desktop, 'lumivo'), ['sim', '--level', '1', '--autoplay', 'green'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'ignore'] });
  const events = out.toString().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  const start = events.find((e) => e.type === 'press' && e.as === 'start');
  const taps = [];
  let enter = null;
  for (const e of events) {
    if (e.type === 'zone_enter' && e.zone === 'Green') enter = e.t;
    if (e.type === 'zone_exit' && e.zone === 'Green' && enter !== null && start) {
      taps.push((enter + e.t) / 2 - start.t + START_DELAY);
      enter = null;
    }
  }
  if (!start || taps.length === 0) throw new Error(`${desktop}/lumivo sim gave no green zones for level 1`);
  return taps;
}
const GUIDED_TAPS = guidedTaps(path.resolve(process.argv[3] || 'build'));

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const troubles = [];  // console errors and warnings, page errors: none may appear
function watch(page, phase) {
  if (process.env.LUMIVO_WEB_DEBUG) page.on('console', (m) => console.log(`  [${phase}] ${m.text()}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') troubles.push(`${phase}: ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => troubles.push(`${phase}: page error: ${e.message}`));
}

// An int the game stored, read from the browser's durable copy of the store (IndexedDB, as
// the game's file system keeps it), not from the page's memory: null when not there. The
// store is SQLite; a record of the preference table is (key TEXT, value), so the record's
// header (its size, the key's and the value's types) sits just before the key's text.
async function storedInt(page, key) {
  const bytes = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/Lumivo/Lumivo/prefs.sqlite');
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }));
  if (!bytes) return null;
  const file = Buffer.from(bytes);
  const text = Buffer.from(key);
  for (let at = file.indexOf(text); at >= 3; at = file.indexOf(text, at + 1)) {
    if (file[at - 3] !== 3 || file[at - 2] !== text.length * 2 + 13) continue;
    const type = file[at - 1], value = at + text.length;
    if (type === 8 || type === 9) return type - 8;
    if (type === 1) return file.readInt8(value);
    if (type === 2) return file.readInt16BE(value);
    if (type === 4) return file.readInt32BE(value);
  }
  return null;
}

async function until(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs} ms`);
    await wait(100);
  }
}

const LEVEL1_STARS = 'PellmarLevel.Progress.0';

// The page as a phone's browser has it when the tab is hidden or the screen locked, and back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Whether the game's picture changes over half a second.
async function moving(page) {
  const a = await page.screenshot();
  await wait(500);
  return !a.equals(await page.screenshot());
}

async function firstFrame(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.lumivoFirstFrameAt, null, { timeout: timeoutMs });
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function starCounter(page) {
  return page.screenshot({ clip: AT.starCounter });
}

// Presses the canvas at CSS pixels (x, y) at the given game times (seconds after the press
// that starts the run, which it makes first), from inside the page at the game's frames: a
// slow phone stretches game time (a long frame runs 0.1 s at most), so the clock to press by
// is the game's. Resolves when the last press is made.
function pressOnGameClock(page, x, y, times) {
  return page.evaluate(({ x, y, times }) => new Promise((resolve) => {
    const canvas = document.getElementById('canvas');
    const touch = (type) => {
      const t = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y, radiusX: 4, radiusY: 4, force: 1 });
      canvas.dispatchEvent(new TouchEvent(type, {
        touches: type === 'touchstart' ? [t] : [], targetTouches: type === 'touchstart' ? [t] : [],
        changedTouches: [t], bubbles: true, cancelable: true,
      }));
    };
    let start = null, last = null, next = 0, lift = false;
    Module.lumivoOnFrame = (now) => {
      const dt = last === null ? 1 / 60 : now - last;
      last = now;
      if (lift) { touch('touchend'); lift = false; if (next >= times.length) { Module.lumivoOnFrame = null; resolve(); } return; }
      // The press is read at the next frame, one frame's time later.
      if (start === null) { start = now + dt; touch('touchstart'); lift = true; return; }
      if (next < times.length && now + dt >= start + times[next]) { touch('touchstart'); lift = true; next += 1; }
    };
  }), { x, y, times });
}

// From the menu with the welcome window open: Play, start the dot, the four green presses.
async function playGuidedLevel(phone) {
  const { page, cdp } = phone;
  await tap(cdp, ...AT.welcomePlay);
  await wait(3000);  // the level loads and waits for its first press
  const pressed = pressOnGameClock(page, ...AT.field, GUIDED_TAPS);
  await wait(9000);
  await page.screenshot({ path: path.join(shots, 'run.png') });
  await pressed;
  // Won: the stars are in the durable store (the game says stored only once they are).
  return until('the win stored', async () => storedInt(page, LEVEL1_STARS), 30000);
}

async function main() {
  const server = await serve(dir);
  const profile = freshProfile();
  let phone = await launchPhone(profile);
  let starsAfter = null;  // the star counter as the win left it
  try {
    // A first visit: the privacy window, then the welcome window over the menu.
    watch(phone.page, 'first visit');
    await phone.page.goto(server.url);
    await firstFrame(phone.page);
    await wait(7000);  // the splash, then the menu and its privacy window
    await phone.page.screenshot({ path: path.join(shots, 'privacy.png') });
    const starsBefore = await starCounter(phone.page);
    await tap(phone.cdp, ...AT.privacyCheck);
    await wait(500);
    await tap(phone.cdp, ...AT.privacyAgree);
    await wait(1500);
    await phone.page.screenshot({ path: path.join(shots, 'menu.png') });
    const stars = await playGuidedLevel(phone);
    check(stars === 3, `the guided first level is won by touch (${stars} stars stored)`);
    await wait(4000);  // the picture is revealed, the win window's stars pop in
    await phone.page.screenshot({ path: path.join(shots, 'win.png') });
    await tap(phone.cdp, ...AT.winHome);
    await wait(3000);
    await phone.page.screenshot({ path: path.join(shots, 'home.png') });
    starsAfter = await starCounter(phone.page);
    check(!starsAfter.equals(starsBefore), 'home shows the stars won');

    // Reload: the stars come back from IndexedDB.
    await phone.page.reload();
    await firstFrame(phone.page);
    await wait(7000);
    check((await starCounter(phone.page)).equals(starsAfter), 'a reload keeps the stars');

    // Offline: the service worker has every file.
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await phone.context.setOffline(true);
    await phone.page.reload();
    await firstFrame(phone.page);
    await wait(7000);
    check((await starCounter(phone.page)).equals(starsAfter), 'an offline reload starts from the service worker');
    await phone.context.setOffline(false);

    // Hidden during a run: back to a paused run with its window open.
    await tap(phone.cdp, ...AT.levelTwo);
    await wait(3000);
    await tap(phone.cdp, ...AT.field);
    await wait(1500);
    check(await moving(phone.page), 'the run of level 2 is under way');
    await setHidden(phone.page, true);
    await wait(1000);
    await setHidden(phone.page, false);
    await wait(2000);
    await phone.page.screenshot({ path: path.join(shots, 'paused.png') });
    check(!(await moving(phone.page)), 'a hidden page comes back to a paused run');
  } finally {
    await phone.close();
  }

  // Killed right after a win (as quickly as a player could close it), on a profile of its own:
  // started again on that profile, the stars are there.
  const second = freshProfile();
  phone = await launchPhone(second);
  try {
    watch(phone.page, 'killed after a win');
    await phone.page.goto(server.url);
    await firstFrame(phone.page);
    await wait(7000);
    await tap(phone.cdp, ...AT.privacyCheck);
    await wait(500);
    await tap(phone.cdp, ...AT.privacyAgree);
    await wait(1500);
    await tap(phone.cdp, ...AT.welcomePlay);
    await wait(3000);
    await pressOnGameClock(phone.page, ...AT.field, GUIDED_TAPS);
    await until('the win in the page\'s store', () => phone.page.evaluate((key) => {
      try {
        return new TextDecoder('latin1').decode(Module.FS.readFile('/data/Lumivo/Lumivo/prefs.sqlite')).includes(key);
      } catch (e) { return false; }
    }, LEVEL1_STARS), 30000);
    await wait(300);
  } finally {
    await phone.kill();
  }
  phone = await launchPhone(second);
  try {
    watch(phone.page, 'after the kill');
    await phone.page.goto(server.url);
    await firstFrame(phone.page);
    await wait(7000);
    check((await storedInt(phone.page, LEVEL1_STARS)) === 3, 'a browser killed right after a win keeps the stars');
    check((await starCounter(phone.page)).equals(starsAfter), 'and shows them');
  } finally {
    await phone.close();
  }

  console.log(troubles.length ? troubles.join('\n') : '');
  check(troubles.length === 0, 'no console error or warning');
  server.stop();
  if (failures.length) {
    console.log(`\n${failures.length} check(s) failed`);
    process.exit(1);
  }
  console.log('\nthe phone scenario passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
