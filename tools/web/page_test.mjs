// Drives the web build's page in headless Chromium with touch emulation, as a
// phone would use it: node page_test.mjs BASE_URL [NAME-PART], with playwright-core found
// under $SALVO_NODE_MODULES (tools/web/test.sh installs it in the cache).
// Prints one line per check and "N passed, M failed"; exits non-zero when any failed.
import { createRequire } from 'node:module';

const { chromium } = createRequire(`${process.env.SALVO_NODE_MODULES}/`)('playwright-core');

const base = process.argv[2] || 'http://127.0.0.1:8080/';
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const results = [];
const figures = {};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  // WebGL 2 on the CPU: there is no GPU here.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});

const only = process.argv[3] || '';
async function check(name, body) {
  if (!name.includes(only)) return;
  const start = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

// The trace lines the page has printed so far, parsed; fetched from where the last call stopped.
const traces = new WeakMap();
async function trace(page) {
  const state = traces.get(page) || { read: 0, events: [] };
  traces.set(page, state);
  const lines = await page.evaluate((from) => window.salvoPage.lines.slice(from), state.read);
  state.read += lines.length;
  for (const line of lines) if (line.startsWith('{')) state.events.push(JSON.parse(line));
  return state.events;
}

async function waitFor(what, seconds, test) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return;
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error(`no ${what} within ${seconds} s`);
}

async function waitForTrace(page, what, seconds, test, pollMs = 200) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const found = (await trace(page)).find(test);
    if (found) return found;
    await page.waitForTimeout(pollMs);
  }
  throw new Error(`no ${what} within ${seconds} s`);
}

const probe = (page, what) =>
  page.evaluate((w) => JSON.parse(Module.ccall('salvo_probe', 'string', ['string'], [w])), what);

// Game pixels (from the bottom left of the drawing buffer) to CSS pixels of the page.
async function toPage(page, point) {
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
  });
  return { x: (point.x * size.cw) / size.w, y: ((size.h - point.y) * size.ch) / size.h };
}

// A real tap of the button reading `caption`, once a finger could press it.
async function tapCaption(page, caption, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const at = await probe(page, 'caption:' + caption);
    if (at) {
      const p = await toPage(page, at);
      await page.touchscreen.tap(p.x, p.y);
      return;
    }
    await page.waitForTimeout(250);
  }
  throw new Error(`no pressable "${caption}" within ${seconds} s`);
}

async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 7 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function open(context, query) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  const started = Date.now();
  await page.goto(base + query);
  await page.waitForFunction(() => window.salvoPage && window.salvoPage.started, null, { timeout: 60000 });
  return { page, readyMs: Date.now() - started };
}

const isScene = (name) => (e) => e.ev === 'scene' && e.name === name;
const context = await browser.newContext(phone);

await check('the page loads and reaches the main menu', async () => {
  const { page, readyMs } = await open(context, '?args=--trace');
  await waitForTrace(page, 'main menu', 60, isScene('MainMenu'));
  figures.ready_ms = readyMs;
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  // 844x390 at 3x would be 2532x1170: the render scale cap holds it at 2x.
  if (size[0] > 844 * 2 || size[1] > 390 * 2) throw new Error(`draws ${size} pixels`);
  figures.canvas = size.join('x');
  await page.close();
});

await check('taps through the menus into a level, and a drag turns the view', async () => {
  const { page } = await open(context, '?args=--trace');
  await waitForTrace(page, 'main menu', 60, isScene('MainMenu'));
  // Each screen slides in before its buttons take taps; the level's SELECT opens the gun screen.
  for (const caption of ['PLAY', 'DUST', 'NEXT', '1']) {
    await tapCaption(page, caption);
    await page.waitForTimeout(1500);
  }
  const scenes = (await trace(page)).filter((e) => e.ev === 'scene').length;
  await tapCaption(page, 'SELECT');
  await waitFor('the gun screen', 60, async () => (await trace(page)).filter((e) => e.ev === 'scene').length > scenes);
  await page.waitForTimeout(1500);
  await tapCaption(page, 'SELECT');
  await waitForTrace(page, 'level', 60, isScene('GamePlay'));
  // Level 1 opens with its cutscene, then the briefing, then a countdown.
  await tapCaption(page, 'SKIP ▸ ENTER');
  await tapCaption(page, 'OK', 40);
  await page.waitForTimeout(6000);
  const before = await probe(page, 'camera');
  // Across open ground right of the middle, clear of the buttons.
  await drag(page, { x: 470, y: 130 }, { x: 580, y: 130 });
  await page.waitForTimeout(500);
  const after = await probe(page, 'camera');
  const turn = Math.acos(Math.min(1, before.forward.reduce((s, v, i) => s + v * after.forward[i], 0)));
  figures.drag_turn_degrees = +((turn * 180) / Math.PI).toFixed(1);
  if (figures.drag_turn_degrees < 1) throw new Error(`the view turned ${figures.drag_turn_degrees} degrees`);
  await page.close();
});

let goldWon = null;
await check('the bot plays a level in the page and wins; the tab closed right after the gold is paid keeps it', async () => {
  const { page } = await open(context, '?bot=1&args=--trace%20--bot-levels%201');
  const victory = await waitForTrace(page, 'won level', 400, (e) => e.ev === 'animator' && e.state === 'Victory Idle');
  // The won panel pays into the store; the tab goes the moment the write shows.
  const paid = await waitForTrace(page, 'gold paid', 60, (e) => e.ev === 'store' && e.key === 'Gold' && e.t >= victory.t, 5);
  goldWon = paid.value;
  const storage = await page.evaluate(() => ({ ...Module.salvoStorage }));
  figures.sync_window_ms = +storage.longestWindowMs.toFixed(1);
  figures.syncs = storage.syncs;
  await page.close({ runBeforeUnload: false });
  const { page: reopened } = await open(context, '?args=--trace');
  await waitForTrace(reopened, 'main menu', 60, isScene('MainMenu'));
  const gold = await probe(reopened, 'int:Gold');
  if (gold !== goldWon) throw new Error(`gold ${gold} after the closed tab; the won level paid up to ${goldWon}`);
  await reopened.close();
});

await check('a reload keeps the store (the launch count and the gold)', async () => {
  const { page } = await open(context, '?args=--trace');
  await waitForTrace(page, 'main menu', 60, isScene('MainMenu'));
  const launches = await probe(page, 'int:AppLaunchCount');
  const gold = await probe(page, 'int:Gold');
  await page.reload();
  traces.delete(page);
  await page.waitForFunction(() => window.salvoPage && window.salvoPage.started, null, { timeout: 60000 });
  await waitForTrace(page, 'main menu', 60, isScene('MainMenu'));
  const again = await probe(page, 'int:AppLaunchCount');
  if (again !== launches + 1) throw new Error(`AppLaunchCount ${launches} then ${again}`);
  if ((await probe(page, 'int:Gold')) !== gold) throw new Error('the gold changed over a reload');
  await page.close();
});

await check('once loaded, the page starts offline from its service worker', async () => {
  const { page } = await open(context, '?args=--trace');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
  // Every file is in the cache once the worker is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  try {
    await page.reload();
    traces.delete(page);
    await page.waitForFunction(() => window.salvoPage && window.salvoPage.started, null, { timeout: 60000 });
    await waitForTrace(page, 'main menu', 60, isScene('MainMenu'));
  } finally {
    await context.setOffline(false);
  }
  await page.close();
});

await browser.close();
console.log('figures: ' + JSON.stringify(figures));
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
