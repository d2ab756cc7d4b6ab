// The browser build played as on a phone: Debian's chromium through puppeteer-core, a landscape
// phone viewport with touch, the build served by web/serve.mjs. A fresh browser profile is a
// fresh game profile (IndexedDB).
//
//   node --test tests/web/        (after the web preset is built; scripts/test-web does both)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const buildDir = resolve(process.env.OVERHILL_WEB_BUILD ?? join(root, 'build/web'));
const outDir = join(buildDir, 'test-out');
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
                isLandscape: true };
const upright = { ...phone, width: phone.height, height: phone.width, isLandscape: false };

let server, address, browser, page, userDataDir;
const log = [];

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const path = join(dir, name);
      try { if (statSync(path).isFile()) return path; } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (install it with OVERHILL_WEB=1 scripts/install-deps, or set CHROMIUM)');
}

function startServer() {
  return new Promise((ok, fail) => {
    server = spawn(process.execPath, [join(root, 'web/serve.mjs'), buildDir, '--port', '0']);
    server.stdout.on('data', d => {
      const m = /(http:\/\/\S+)/.exec(String(d));
      if (m && !address) { address = m[1]; ok(); }
    });
    server.on('exit', code => { if (!address) fail(new Error(`the server stopped (${code})`)); });
  });
}

async function openPage() {
  page = await browser.newPage();
  await page.setViewport(phone);
  page.on('console', m => log.push({ at: Date.now(), text: m.text() }));
  page.on('pageerror', e => log.push({ at: Date.now(), text: 'page error: ' + e.message }));
}

// Resolves when a log line containing the text appears after `since`; fails after the timeout.
async function logLine(text, { since = 0, timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const hit = log.find(l => l.at >= since && l.text.includes(text));
    if (hit) return hit;
    if (Date.now() > end) {
      throw new Error(`no log line "${text}" within ${timeout} ms; the last lines:\n` +
                      log.slice(-15).map(l => l.text).join('\n'));
    }
    await new Promise(r => setTimeout(r, 50));
  }
}

// The centre of the named interactable widget in CSS pixels of the page, or null.
async function widgetCentre(name) {
  return page.evaluate(name => {
    const text = Module.ccall('overhill_widget_rect', 'string', ['string'], [name]);
    if (!text) return null;
    const [x0, y0, x1, y1] = text.split(' ').map(Number);
    const c = Module.canvas, w = c.clientWidth, h = c.clientHeight;
    const scale = Math.min(w / 1920, h / 1080);
    return { x: w / 2 + (x0 + x1) / 2 * scale, y: h / 2 - (y0 + y1) / 2 * scale };
  }, name);
}

// Touches through the browser's own input pipeline, as a touch screen delivers them; the
// session is the page's one, since a touch must start and end in the same session.
let cdp;
async function touch(type, points) {
  cdp ??= await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 })) });
}

// A finger down on the point and up again shortly after, as a tap is.
async function tapAt(point) {
  await touch('touchStart', [point]);
  await new Promise(r => setTimeout(r, 80));
  await touch('touchEnd', []);
}

// The kit's screens that may come between a player and the game: the first start's welcome
// gift, an advert, the games service's sign-in (declined), the menu advert and the reward
// pop-up (both closed by `Close`).
const interruptions = ['claimBtnClick', 'CloseAd', 'Cancel', 'Close'];

async function answerInterruptions() {
  for (const name of interruptions) {
    const at = await widgetCentre(name);
    if (at) await tapAt(at);
  }
}

// Waits for a log line, answering the kit's screens meanwhile.
async function logLineAnswering(text, { since = 0, timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      return await logLine(text, { since, timeout: 500 });
    } catch (e) {
      if (Date.now() > end) throw e;
      await answerInterruptions();
    }
  }
}

// Taps the widget when it is shown; the kit's gift and adverts are answered on the way.
async function tap(name, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const at = await widgetCentre(name);
    if (at) {
      await tapAt(at);
      return;
    }
    await answerInterruptions();
    if (Date.now() > end) {
      await page.screenshot({ path: join(outDir, `no-${name}.png`) });
      throw new Error(`no "${name}" to tap within ${timeout} ms (the screen: test-out/no-${name}.png)`);
    }
    await new Promise(r => setTimeout(r, 250));
  }
}

// Taps the widget until the log shows what the tap leads to, as a player taps again when a
// button did not take (a page still sliding in takes no taps).
async function tapUntil(name, line, { since = 0, timeout = 30000, settle = 2500 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    await tap(name, Math.max(1000, end - Date.now()));
    try {
      return await logLine(line, { since, timeout: settle });
    } catch (e) {
      if (Date.now() > end) throw e;
    }
  }
}

// The page hidden or shown as a browser reports it when the tab goes behind another or the
// phone goes to its home screen (the headless browser never hides a page of its own).
const setPageHidden = hidden => page.evaluate(hidden => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                       get: () => hidden ? 'hidden' : 'visible' });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const audioStates = () => page.evaluate(() => audioContexts.map(c => c.state));

const playerX = () => page.evaluate(() => {
  const text = Module.ccall('overhill_player_position', 'string', [], []);
  return text ? Number(text.split(' ')[0]) : null;
});
const prefInt = key => page.evaluate(key => Module.ccall('overhill_pref_int', 'number',
  ['string', 'number'], [key, -1]), key);

before(async () => {
  mkdirSync(outDir, { recursive: true });
  await startServer();
  userDataDir = mkdtempSync(join(tmpdir(), 'overhill-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to start as root with its sandbox on; a player's browser keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args,
                                     userDataDir });
  await openPage();
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (userDataDir) rmSync(userDataDir, { recursive: true, force: true });
  writeFileSync(join(outDir, 'browser.log'), log.map(l => l.text).join('\n') + '\n');
});

test('a phone plays from the menu through a level to its result with two fingers, and keeps its progress', async () => {
  // What the first visit downloads, as the wire carries it (gzipped where the server gzips).
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  const urls = new Map(), bytes = new Map();
  network.on('Network.requestWillBeSent', e => urls.set(e.requestId, e.request.url));
  network.on('Network.loadingFinished', e => bytes.set(urls.get(e.requestId), e.encodedDataLength));

  const opened = Date.now();
  // The player comes from a page of their own, which quitting goes back to.
  await page.goto('data:text/html,<title>before the game</title>');
  await page.goto(address, { waitUntil: 'load' });
  // The first screen a player meets: the welcome gift on a first start, else the menu.
  const first = await Promise.any([logLine('page Index 0'), logLine('welcomegift open')]);
  const firstMenuMs = first.at - opened;
  console.log(`first screen (${first.text.trim()}) ${firstMenuMs} ms after the page was opened`);
  const menu = await logLineAnswering('page Index 0');
  writeFileSync(join(outDir, 'first-menu-ms.txt'), `${firstMenuMs}\n`);
  const wasm = [...bytes].find(([url]) => url?.endsWith('.wasm'))?.[1] ?? 0;
  const total = [...bytes.values()].reduce((a, b) => a + b, 0);
  console.log(`first download ${(total / 1e6).toFixed(2)} MB, of which wasm ${(wasm / 1e6).toFixed(2)} MB`);
  writeFileSync(join(outDir, 'download-bytes.txt'), `wasm ${wasm}\ntotal ${total}\n`);
  assert.ok(wasm > 0 && wasm <= 2e6, `the gzipped wasm is at most 2 MB (${wasm} bytes)`);
  assert.ok(total <= 6e6, `the first download is at most 6 MB (${total} bytes)`);
  await network.detach();

  // The first menu asks for full screen; turned upright and back, the picture follows the
  // screen at its pixels (the canvas is never left at the size it had), and upright the page
  // asks the player to turn the phone.
  await page.waitForFunction(() => fullScreenWanted, { timeout: 10000 });
  for (const view of [upright, phone]) {
    await page.setViewport(view);
    const asked = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    assert.equal(asked, view === upright, `the request to turn the phone at ${view.width} x ${view.height}`);
    const want = [Math.floor(view.width * view.deviceScaleFactor), Math.floor(view.height * view.deviceScaleFactor)];
    await page.waitForFunction(([w, h]) => Math.abs(Module.canvas.width - w) <= 1 &&
                               Math.abs(Module.canvas.height - h) <= 1, { timeout: 5000 }, want)
      .catch(async () => {
        const got = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        await page.screenshot({ path: join(outDir, 'turned.png') });
        assert.fail(`at ${view.width} x ${view.height} the canvas is ${got.join(' x ')}, not ${want.join(' x ')}`);
      });
  }

  await tapUntil('StartGame', 'page Index 4', { since: menu.at });
  await tapUntil('Level1', 'page Index 5', { since: menu.at });
  const loaded = await tapUntil('PlayGame', 'OnSceneLoaded: MainGame', { since: menu.at });
  // The intro card holds the cars for 5.5 s after the tutorial ends.
  await tapUntil('FinishHelp', 'Unfreeze', { since: loaded.at, timeout: 40000, settle: 8000 });

  // Hidden mid-run, the run pauses and the sound stops; shown again, the sound plays and the
  // pause page waits for the player.
  const playing = await audioStates();
  const hidden = Date.now();
  await setPageHidden(true);
  await logLine('page Index 4', { since: hidden, timeout: 5000 });
  await new Promise(r => setTimeout(r, 200));
  assert.ok((await audioStates()).every(s => s !== 'running'), 'no sound plays while the page is hidden');
  await setPageHidden(false);
  await new Promise(r => setTimeout(r, 200));
  assert.deepEqual(await audioStates(), playing, 'the sound plays again when the page shows');
  await tapUntil('ResumeGame', 'page Index 0', { since: hidden });
  // Turned upright mid-run, the same: the run waits on its pause page.
  const turned = Date.now();
  await page.setViewport(upright);
  await logLine('page Index 4', { since: turned, timeout: 5000 });
  await page.setViewport(phone);
  await tapUntil('ResumeGame', 'page Index 0', { since: turned });

  const accelerate = await widgetCentre('Accelerate');
  const lean = await widgetCentre('LeanRight');
  assert.ok(accelerate && lean, 'the driving controls are on screen');
  const startX = await playerX();
  await touch('touchStart', [accelerate, lean]);
  await new Promise(r => setTimeout(r, 3000));
  const movedX = await playerX();
  await page.screenshot({ path: join(outDir, 'run.png') });
  const frameMs = await page.evaluate(() => Module.ccall('overhill_frame_ms', 'number', [], []));
  console.log(`a level's frame ${frameMs.toFixed(1)} ms in the browser`);
  writeFileSync(join(outDir, 'level-frame-ms.txt'), `${frameMs.toFixed(2)}\n`);
  assert.ok(movedX - startX > 5, `the car drove on under two fingers (from ${startX} to ${movedX})`);

  // The lean finger lifts; the other holds the throttle to the end of the countdown.
  const coinsBefore = await prefInt('totalCoins');
  await touch('touchMove', [accelerate]);
  const complete = await logLine('page Index 2', { since: loaded.at, timeout: 60000 });
  await touch('touchEnd', []);
  await page.screenshot({ path: join(outDir, 'level-complete.png') });
  // The result page counts the coins up before it banks them.
  for (const end = Date.now() + 10000; Date.now() < end && await prefInt('totalCoins') <= coinsBefore;)
    await new Promise(r => setTimeout(r, 250));
  const coins = await prefInt('totalCoins');
  assert.ok(coins > coinsBefore, `the level paid coins (${coinsBefore} before, ${coins} after)`);
  assert.equal(await prefInt('helpShowed'), 1, 'the tutorial is stored as seen');
  await new Promise(r => setTimeout(r, 500));
  const reloaded = Date.now();
  await page.reload({ waitUntil: 'load' });
  await logLineAnswering('page Index 0', { since: reloaded });
  assert.equal(await prefInt('helpShowed'), 1, 'the tutorial flag is still there after a reload');
  assert.equal(await prefInt('totalCoins'), coins, 'the coins are still there after a reload');

  // The phone's back button is the game's back key: pressed again and again it closes what
  // covers the menu, then brings up the exit page (or prompt) instead of leaving, and quitting
  // there leaves the page the way the player came.
  let exit;
  for (let presses = 0; !exit; ++presses) {
    assert.ok(presses < 5, 'five presses of back bring up no exit page');
    const backAt = Date.now();
    await page.evaluate(() => history.back());
    exit = await Promise.any([logLine('plugin: showExitView', { since: backAt, timeout: 2000 }),
                              logLine('exit prompt open', { since: backAt, timeout: 2000 })])
      .catch(() => null);
  }
  assert.ok(page.url().startsWith(address), `back stays in the game (${page.url()})`);
  const left = page.waitForNavigation({ timeout: 10000 });
  await tap(exit.text.includes('showExitView') ? 'Quit' : 'YesClick');
  await left;
  assert.ok(!page.url().startsWith(address), `quitting leaves the game's page (${page.url()})`);
});
