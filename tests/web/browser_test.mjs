// The web build in headless Chromium, played by touch: through the main menu into level 1,
// solved, then a reload that must find level 2 open, and a screenshot of the level list
// against tests/web/reference/levels.png. Prints the time to the first main-menu frame.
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
// time each frame of the game takes.
function watchFrames() {
  window.latchkeyWatch = {firstMenuFrame: null, frameMs: []};
  const poll = () => {
    const m = window.Module;
    if (m && m.calledRun && window.latchkeyWatch.firstMenuFrame === null &&
        m.UTF8ToString(m._latchkey_scene()) === 'MainMenu') {
      window.latchkeyWatch.firstMenuFrame = performance.now();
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

async function solveLevelOne(page, client) {
  await tap(page, 'LevelsButton');
  await sleep(500);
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
  await sleep(800);
  if ((await pref(page, 'level002.state')) !== 1) fail('level 2 did not open');
  await tap(page, 'Exit/ExitButton');
  await waitForScene(page, 'Level002');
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
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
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
    const client = await page.createCDPSession();

    await page.goto(url);
    await waitForScene(page, 'MainMenu');
    await sleep(300);
    const first = await page.evaluate(() => window.latchkeyWatch.firstMenuFrame);
    console.log(`first main-menu frame: ${first.toFixed(0)} ms after navigation`);

    await solveLevelOne(page, client);
    console.log('level 1 solved by touch; level 2 is on screen');

    await page.reload();
    await waitForScene(page, 'MainMenu');
    if ((await pref(page, 'level002.state')) !== 1) fail('level 2 is not open after a reload');
    await tap(page, 'LevelsButton');
    await sleep(1200);
    const shot = join(process.env.LATCHKEY_SHOT_DIR || profile, 'levels.png');
    await page.screenshot({path: shot});
    if (!matchesReference(shot)) fail('the level list does not look like the reference');
    console.log('after a reload level 2 is still open');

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
