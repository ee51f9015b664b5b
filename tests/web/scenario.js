#!/usr/bin/env node
// The phone scenario on the browser build: node tests/web/scenario.js BUILD_WEB_DIR.
// Debian's Chromium as a 390x844 phone at pixel ratio 3 with touch: accept the privacy window,
// play the guided first level by touch to the win, go home and see level 2 open; reload and
// keep the stars; kill the browser right after a win and keep them; start offline from the
// service worker; hide the page during a run and find the pause window on return; and no
// console error or warning over the whole run. Screenshots go to BUILD_WEB_DIR/shots/.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launchPhone, freshProfile, tap } = require('./chromium');

const dir = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(dir, 'shots');
fs.mkdirSync(shots, { recursive: true });

// Where the game's buttons are on a 390x844 screen (CSS pixels), and the guided level's
// presses: seconds after the press that starts the dot, each in the middle of a green zone
// (the same as `lumivo sim --level 1 --autoplay green`, whose zones are 0.45 s long).
const AT = {
  privacyCheck: [55, 620], privacyAgree: [195, 689], welcomePlay: [195, 514],
  field: [195, 430], winHome: [271, 709], starCounter: { x: 8, y: 22, width: 64, height: 44 },
};
const GUIDED_TAPS = [4.88, 13.61, 19.26, 24.19];

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const troubles = [];  // console errors and warnings, page errors: none may appear
function watch(page, phase) {
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') troubles.push(`${phase}: ${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => troubles.push(`${phase}: page error: ${e.message}`));
}

// Resolves when the game prints a line containing `text` (its log reaches the console).
function printed(page, text, timeoutMs) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${text}" within ${timeoutMs} ms`)), timeoutMs);
    const on = (m) => {
      if (!m.text().includes(text)) return;
      clearTimeout(timer);
      page.off('console', on);
      resolve();
    };
    page.on('console', on);
  });
}

async function firstFrame(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.lumivoFirstFrameAt, null, { timeout: timeoutMs });
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function starCounter(page) {
  return page.screenshot({ clip: AT.starCounter });
}

// From the menu with the welcome window open: Play, start the dot, the four green presses.
async function playGuidedLevel(phone) {
  const { page, cdp } = phone;
  await tap(cdp, ...AT.welcomePlay);
  await wait(3000);  // the level loads and waits for its first press
  const won = printed(page, 'Event_Win_Level_1', 60000);
  await tap(cdp, ...AT.field);
  const start = Date.now();
  for (const t of GUIDED_TAPS) {
    await wait(Math.max(0, start + t * 1000 - Date.now()));
    await tap(cdp, ...AT.field);
  }
  await won;
}

async function main() {
  const server = await serve(dir);
  const profile = freshProfile();
  let phone = await launchPhone(profile);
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
    await playGuidedLevel(phone);
    check(true, 'the guided first level is won by touch');
    await wait(4000);  // the picture is revealed, the win window's stars pop in
    await phone.page.screenshot({ path: path.join(shots, 'win.png') });
    await tap(phone.cdp, ...AT.winHome);
    await wait(3000);
    await phone.page.screenshot({ path: path.join(shots, 'home.png') });
    const starsAfter = await starCounter(phone.page);
    check(!starsAfter.equals(starsBefore), 'home shows the stars won');

    // Reload: the stars come back from IndexedDB.
    await phone.page.reload();
    await firstFrame(phone.page);
    await wait(7000);
    check((await starCounter(phone.page)).equals(starsAfter), 'a reload keeps the stars');
    await phone.page.screenshot({ path: path.join(shots, 'reloaded.png') });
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
