// The web build in headless Chromium, played by touch under a phone's sound policy: sound
// starts at the first touch; a hidden tab holds the game's time and sound; level 1 solved, then
// a reload as soon as the progress is stored must find level 2 open, and a screenshot of the level list against
// tests/web/reference/levels.png; the back gesture is the game's back key and the page stays;
// quitting shows the screen whose tap starts the game again. Prints the time to the first
// main-menu frame, the worst frame of the menu's first 3 s (while its music is made) and how
// long progress takes to reach the browser's storage.
//   node browser_test.mjs SITE_FOLDER [--rooms]   (--rooms: every room's frame time too)
// LATCHKEY_UPDATE_REFERENCE=1 writes the reference instead of comparing with it.
import {spawnSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {serve} from '../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site, ...flags] = process.argv.slice(2);
const reference = join(here, 'reference', 'levels.png');
// A phone in portrait: 360 x 640 CSS pixels at twice the density.
const viewport = {width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
// Colour distance under which two pixels count as the same, and the share that may differ.
const fuzz = '8%';
const differingShare = 0.01;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function fail(message) {
  throw new Error(message);
}

// Records, from the page's own clock, when the main menu first stood in a drawn frame, and the
// time each frame of the game takes from then on.
function watchFrames() {
  window.latchkeyWatch = {firstMenuFrame: null, frameMs: []};
  const poll = () => {
    const m = window.Module;
    if (m && m.calledRun && window.latchkeyWatch.firstMenuFrame === null &&
        m.UTF8ToString(m._latchkey_scene()) === 'MainMenu') {
      window.latchkeyWatch.firstMenuFrame = performance.now();
      window.latchkeyWatch.frameMs = [];
    }
    if (m && !m.preMainLoop && m.calledRun) {
      let start = 0;
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => { window.latchkeyWatch.frameMs.push(performance.now() - start); };
    }
    requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
}

// A phone's rule for sound, which headless Chromium does not apply to itself: a page's audio
// context starts held, and resuming it takes effect only once the page has had a touch, a
// click or a key. Chromium's own record of that cannot serve: every evaluate of the test's
// counts as a gesture.
function phoneSoundPolicy() {
  let touched = false;
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
    window.addEventListener(type, (event) => { touched ||= event.isTrusted; }, {capture: true});
  }
  const Browsers = window.AudioContext;
  class HeldUntilTouched extends Browsers {
    constructor(...options) {
      super(...options);
      if (!touched) super.suspend();
    }
    resume() {
      return touched ? super.resume() : Promise.resolve();
    }
  }
  window.AudioContext = window.webkitAudioContext = HeldUntilTouched;
}

async function scene(page) {
  return page.evaluate(() => Module.UTF8ToString(Module._latchkey_scene()));
}

async function waitForScene(page, name, seconds = 20) {
  for (let waited = 0; waited < seconds * 1000; waited += 50) {
    if ((await page.evaluate(() => !!(window.Module && Module.calledRun))) &&
        (await scene(page)) === name) {
      return;
    }
    await sleep(50);
  }
  const shown = await page.evaluate(() => window.Module && Module.calledRun) ? await scene(page)
                                                                            : 'not started';
  fail(`the scene ${name} did not come (the game shows: ${shown})`);
}

async function pref(page, key) {
  return page.evaluate((k) => Module.ccall('latchkey_pref', 'number', ['string', 'number'],
                                           [k, -1]), key);
}

// Where the named object stands on the page, once it is active; in CSS pixels.
async function pointOf(page, path, seconds = 5) {
  for (let waited = 0; waited < seconds * 1000; waited += 50) {
    const found = await page.evaluate((p) => {
      const text = Module.ccall('latchkey_object_point', 'string', ['string'], [p]);
      if (!text) return null;
      const [x, y, active] = text.split(' ').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      return {x: box.left + x * box.width, y: box.top + y * box.height, active};
    }, path);
    if (found && found.active) return found;
    await sleep(50);
  }
  fail(`no active object ${path} in ${await scene(page)}`);
}

// Waits until the named object has stood still for a while, as a sliding panel comes to rest.
async function waitUntilStill(page, path, seconds = 10) {
  let last = await pointOf(page, path);
  for (let waited = 0, still = 0; still < 400; waited += 100) {
    if (waited > seconds * 1000) fail(`${path} did not come to rest`);
    await sleep(100);
    const now = await pointOf(page, path);
    still = now.x === last.x && now.y === last.y ? still + 100 : 0;
    last = now;
  }
}

async function tap(page, path) {
  const at = await pointOf(page, path);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger from one object to another, in small steps as a hand moves.
async function drag(page, client, from, to) {
  const a = await pointOf(page, from), b = await pointOf(page, to);
  const touch = (type, p) => client.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: p.x, y: p.y, id: 1}],
  });
  await touch('touchStart', a);
  const steps = 20;
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', {x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps});
    await sleep(16);
  }
  await touch('touchEnd', b);
}

// From the level list to the moment level 1's solution has opened level 2 in the store.
async function solveLevelOne(page, client) {
  await tap(page, 'Stage1/L01');
  await waitForScene(page, 'Level001');
  await sleep(400);
  await tap(page, 'HintClose');
  await sleep(700);
  await tap(page, 'lockerDoor');
  await sleep(800);
  await tap(page, 'key');
  await sleep(1000);
  await drag(page, client, 'Slot1', 'Exit');
  for (let waited = 0; (await pref(page, 'level002.state')) !== 1; waited += 10) {
    if (waited > 3000) fail('level 2 did not open');
    await sleep(10);
  }
}

// The level list against the reference; false when too many pixels differ.
function matchesReference(shot) {
  if (process.env.LATCHKEY_UPDATE_REFERENCE === '1' || !existsSync(reference)) {
    mkdirSync(dirname(reference), {recursive: true});
    copyFileSync(shot, reference);
    console.log(`wrote the reference ${reference}`);
    return true;
  }
  // compare prints the count of differing pixels on standard error, and exits 1 when any differ.
  const compared = spawnSync('compare', ['-metric', 'AE', '-fuzz', fuzz, shot, reference, 'null:'],
                             {encoding: 'utf8'});
  const count = Number.parseFloat(compared.stderr);
  if (compared.status > 1 || Number.isNaN(count)) fail(`compare failed: ${compared.stderr}`);
  const share = count / (viewport.width * viewport.height * viewport.deviceScaleFactor ** 2);
  console.log(`screenshot: ${(share * 100).toFixed(2)} % of pixels differ from the reference`);
  return share <= differingShare;
}

// The page's sound: the audio context's state and its clock, which stands while it is held.
async function sound(page) {
  return page.evaluate(() => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return context ? {state: context.state, clock: context.currentTime} : {state: 'none', clock: 0};
  });
}

async function gameTime(page) {
  return page.evaluate(() => Module._latchkey_game_time());
}

async function waitFor(page, what, test, seconds = 5) {
  for (let waited = 0; waited < seconds * 1000; waited += 50) {
    if (await page.evaluate(test)) return;
    await sleep(50);
  }
  fail(`${what} did not happen within ${seconds} s`);
}

// As a phone's browser requires, the game's sound waits for the first touch, and then plays.
async function soundStartsAtTheFirstTouch(page) {
  const before = await sound(page);
  if (before.state !== 'suspended') fail(`before any touch the sound is ${before.state}`);
  await tap(page, 'LevelsButton');
  await waitFor(page, 'sound starting at the first touch',
                () => Module.SDL2.audioContext.state === 'running');
  const start = await sound(page);
  await sleep(300);
  if ((await sound(page)).clock <= start.clock) fail('the sound runs but its clock stands');
  console.log('sound started at the first touch');
}

// Another tab in front hides the game's: its time and sound stand until it is shown again,
// and then go on from where they stood rather than leaping the time it was away.
async function pausesWhileHidden(page, browser) {
  await page.evaluate(() => document.addEventListener('visibilitychange', () => {
    if (!document.hidden) window.latchkeyShownAt = performance.now();
  }));
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor(page, 'the game\'s tab hiding', () => document.hidden);
  await sleep(100);
  const hiddenAt = {time: await gameTime(page), sound: await sound(page)};
  const awaySeconds = 1.5;
  await sleep(awaySeconds * 1000);
  const stillHidden = {time: await gameTime(page), sound: await sound(page)};
  if (stillHidden.time !== hiddenAt.time) {
    fail(`game time ran ${(stillHidden.time - hiddenAt.time).toFixed(2)} s while hidden`);
  }
  if (stillHidden.sound.state !== 'suspended' || stillHidden.sound.clock !== hiddenAt.sound.clock) {
    fail(`the sound went on while hidden (${stillHidden.sound.state})`);
  }
  await page.bringToFront();
  await other.close();
  await waitFor(page, 'the game\'s tab showing', () => !document.hidden);
  await sleep(500);
  // Game time since showing can be no more than the time shown: the frames while hidden add
  // nothing, not even the longest single frame the game allows.
  const shown = await page.evaluate(() => ({
    time: Module._latchkey_game_time(),
    seconds: (performance.now() - window.latchkeyShownAt) / 1000,
  }));
  const ran = shown.time - stillHidden.time;
  if (ran <= 0.1 || ran > shown.seconds + 0.1) {
    fail(`${ran.toFixed(2)} s of game time passed in ${shown.seconds.toFixed(2)} s after showing`);
  }
  await waitFor(page, 'the sound going on', () => Module.SDL2.audioContext.state === 'running');
  console.log(`hidden for ${awaySeconds} s: game time and sound stood, then went on`);
}

// The back gesture in a level goes to the main menu as the game's back key does, and leaves
// the page where it is; two in the main menu quit the game, whose screen starts it anew.
async function backGestureAndQuitting(page) {
  const address = page.url();
  await page.evaluate(() => { window.latchkeyStayed = true; });
  await page.goBack();
  await waitForScene(page, 'MainMenu');
  const stayed = await page.evaluate(() => window.latchkeyStayed === true);
  if (!stayed || page.url() !== address) fail(`the back gesture left the page for ${page.url()}`);
  console.log('the back gesture in level 2 went to the main menu on the same page');

  await sleep(500);
  await page.goBack();
  await sleep(150);
  await page.goBack();
  await waitFor(page, 'quitting by two back gestures',
                () => !document.getElementById('again').hidden);
  if (!(await page.evaluate(() => window.latchkeyStayed === true))) fail('quitting left the page');
  const again = await page.evaluate(() => {
    const box = document.getElementById('again').getBoundingClientRect();
    return {x: box.left + box.width / 2, y: box.top + box.height / 2};
  });
  await Promise.all([page.waitForNavigation(), page.touchscreen.tap(again.x, again.y)]);
  await waitForScene(page, 'MainMenu');
  console.log('two back gestures quit the game; a tap on its screen started it again');
}

async function frameTimes(page, seconds) {
  await page.evaluate(() => { window.latchkeyWatch.frameMs = []; });
  await sleep(seconds * 1000);
  const ms = (await page.evaluate(() => window.latchkeyWatch.frameMs)).sort((a, b) => a - b);
  return {median: ms[Math.floor(ms.length / 2)] || 0, worst: ms[ms.length - 1] || 0};
}

async function measureRooms(page) {
  const rooms = [];
  for (let level = 1; level <= 25; ++level) {
    const name = `Level${String(level).padStart(3, '0')}`;
    const loaded = await page.evaluate((n) => Module.ccall('latchkey_request_scene', 'number',
                                                           ['string'], [n]), name);
    if (!loaded) continue;
    await waitForScene(page, name);
    await sleep(500);
    rooms.push({name, ...(await frameTimes(page, 2))});
  }
  rooms.sort((a, b) => b.median - a.median);
  for (const room of rooms) {
    console.log(`${room.name}: median ${room.median.toFixed(2)} ms, worst ${room.worst.toFixed(2)} ms`);
  }
}

async function main() {
  if (!site) fail('usage: node browser_test.mjs SITE_FOLDER [--rooms]');
  const server = await serve(site, 0);
  const url = `http://localhost:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'latchkey-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.LATCHKEY_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument(watchFrames);
    await page.evaluateOnNewDocument(phoneSoundPolicy);
    const client = await page.createCDPSession();

    await page.goto(url);
    await waitForScene(page, 'MainMenu');
    const first = await page.evaluate(() => window.latchkeyWatch.firstMenuFrame);
    console.log(`first main-menu frame: ${first.toFixed(0)} ms after navigation`);
    // The menu's music is made in the frames after the first.
    await sleep(3000);
    const menu = await page.evaluate(() => window.latchkeyWatch.frameMs.slice());
    console.log(`menu's first 3 s: ${menu.length} frames, worst ${Math.max(...menu).toFixed(1)} ms`);

    await soundStartsAtTheFirstTouch(page);
    await pausesWhileHidden(page, browser);

    await solveLevelOne(page, client);
    // The browser writes its copy of the store in the background, and a reload within those
    // milliseconds would lose the write: reload as soon as it has landed.
    const opened = Date.now();
    await waitFor(page, 'saving progress', () => !Module.latchkeySaving(), 5);
    console.log(`progress reached the browser's storage ${Date.now() - opened} ms after the write`);
    await page.reload();
    await waitForScene(page, 'MainMenu');
    if ((await pref(page, 'level002.state')) !== 1) {
      fail('level 2 is not open after a reload once its progress was stored');
    }
    await tap(page, 'LevelsButton');
    await waitUntilStill(page, 'Stage1/L25');
    // The banner fills a second of game time after the page has loaded.
    await waitFor(page, 'the banner filling', () => Module._latchkey_game_time() > 2.5, 20);
    const shot = join(process.env.LATCHKEY_SHOT_DIR || profile, 'levels.png');
    await page.screenshot({path: shot});
    if (!matchesReference(shot)) fail('the level list does not look like the reference');
    console.log('level 1 solved by touch; after a reload as soon as it was stored level 2 is open');

    await tap(page, 'Stage1/L02');
    await waitForScene(page, 'Level002');
    await sleep(500);
    await backGestureAndQuitting(page);

    if (flags.includes('--rooms')) await measureRooms(page);
    if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
    console.log('browser test passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`browser test failed: ${error.stack}`);
  process.exit(1);
});
