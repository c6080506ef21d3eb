// The browser test of the web build: build/web served from 127.0.0.1, the system's chromium (WebGL2 on
// its software rasteriser) driven by puppeteer-core, a phone-sized touch screen. It checks from the page
// and its pixels what a player would see and keep, then reports the page's figures (not pass/fail).
//   node web/browser_test.mjs [--shots DIR]
import { createServer } from 'node:http';
import { readFile, readdir, mkdir, stat } from 'node:fs/promises';
import { existsSync, mkdtempSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { basename, extname, join, normalize, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync, inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', 'build', 'web');
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : join(here, '..', 'build', 'web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 412, height: 860, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const records = mkdtempSync(join(tmpdir(), 'lanesplit-records-'));  // served as /records/

// ---- a static server for build/web, on the loopback only
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.lsr': 'application/octet-stream' };
function serve() {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.startsWith('/records/') ? join(records, basename(path)) : join(root, path === '/' ? 'index.html' : path);
    if (!(file.startsWith(root) || file.startsWith(records)) || !existsSync(file) || !(await stat(file)).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    res.end(await readFile(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- PNG pixels of a screenshot (8-bit RGB or RGBA, as chromium writes them)
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = data.readUInt32BE(0); height = data.readUInt32BE(4); channels = data[9] === 2 ? 3 : 4; }
    if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat)), stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  return { width, height, at: (x, y) => { const i = y * stride + x * channels; return [px[i], px[i + 1], px[i + 2]]; } };
}
const colourCount = (img) => {
  const seen = new Set();
  for (let y = 0; y < img.height; y += 7) for (let x = 0; x < img.width; x += 7) seen.add(img.at(x, y).join());
  return seen.size;
};
const meanDifference = (a, b) => {
  let sum = 0, n = 0;
  for (let y = 0; y < Math.min(a.height, b.height); y += 5)
    for (let x = 0; x < Math.min(a.width, b.width); x += 5) {
      const p = a.at(x, y), q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n++;
    }
  return sum / n / 3;
};

// ---- checks: each named, all run, one closing line
const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok: !!ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
  return !!ok;
}
const figures = [];
const figure = (name, value) => { figures.push(`${name}: ${value}`); console.log(`figure ${name}: ${value}`); };

// ---- a page of the game
class Game {
  constructor(page, url) { this.page = page; this.url = url; this.log = []; }
  static async open(context, url, viewport = PHONE) {
    const page = await context.newPage();
    const game = new Game(page, url);
    page.on('console', (m) => game.log.push(m.text()));
    page.on('pageerror', (e) => { game.log.push('pageerror: ' + e.message); console.log('page error: ' + e.message); });
    await page.setViewport(viewport);
    await game.load();
    return game;
  }
  async load() {
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: 60000 });
    this.touch = await this.page.createCDPSession();
  }
  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: 60000 });
    this.touch = await this.page.createCDPSession();
  }
  probe() { return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._lanesplit_probe()))); }
  async until(what, test, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    let p;
    while (Date.now() < end) {
      p = await this.probe();
      if (test(p)) return p;
      await sleep(200);
    }
    console.log(`gave up waiting for ${what}; last state: ${JSON.stringify(p)}`);
    return null;
  }
  // Where a button is once it has settled (screens slide and fade in), in CSS pixels.
  async place(name) {
    let last = null;
    const p = await this.until(`the ${name} button`, (s) => {
      const b = s.buttons.find((b) => b.name === name);
      const settled = b && last && Math.abs(b.x - last.x) < 1e-3 && Math.abs(b.y - last.y) < 1e-3;
      last = b || null;
      return settled;
    }, 20000);
    if (!p) return null;
    const v = this.page.viewport();
    return { x: last.x * v.width, y: last.y * v.height };
  }
  // A tap where the button is drawn: a finger down for a tenth of a second, then up.
  async tap(name) {
    const at = await this.place(name);
    if (!at) return false;
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 9 }] });
    await sleep(100);
    await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(500);
    return true;
  }
  // Fingers held down at once (multi-touch), by button name: [name, ...].
  async hold(names) {
    const points = [];
    for (const [i, name] of names.entries()) {
      const at = await this.place(name);
      if (!at) return false;
      points.push({ x: at.x, y: at.y, id: i + 1 });
      await this.touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points.slice() });
    }
    this.held = points;
    return true;
  }
  async release() {
    if (this.held) await this.touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    this.held = null;
  }
  async tilt(sideways) {
    // Held upright in portrait and leaned to a side: gravity's reaction runs along the device's x.
    await this.page.evaluate((x) => {
      window.dispatchEvent(new DeviceMotionEvent('devicemotion',
        { accelerationIncludingGravity: { x: x * 9.81, y: 3.0, z: 9.0 }, interval: 16 }));
    }, sideways);
  }
  async pixels() { return decodePng(await this.page.screenshot()); }
  async shot(name) { await mkdir(shots, { recursive: true }); await this.page.screenshot({ path: join(shots, name + '.png') }); }
  async fps(ms = 4000) {
    return this.page.evaluate((ms) => new Promise((resolve) => {
      let n = 0; const t0 = performance.now();
      const f = () => { n++; if (performance.now() - t0 < ms) requestAnimationFrame(f); else resolve(n * 1000 / (performance.now() - t0)); };
      requestAnimationFrame(f);
    }), ms);
  }
  owner() { return this.page.evaluate(() => Module.lanesplitPage.owner); }
  notice() { return this.page.evaluate(() => document.getElementById('notice').textContent); }
}

// From the main menu to a live race, by taps: PLAY, the garage's START, the traffic choice.
async function toRace(game, traffic = 'OneWay') {
  return (await game.tap('Play')) && (await game.tap('StartBtn')) && (await game.tap(traffic)) &&
    !!(await game.until('the race', (s) => s.scene === 'highWayGameplay' && s.bikeX !== undefined && !s.paused));
}

async function laneChange(game, steer, what) {
  const before = (await game.probe()).bikeX;
  await steer();
  const after = await game.until(what, (s) => s.bikeX !== undefined && Math.abs(s.bikeX - before) > 1.5, 8000);
  return { moved: !!after, from: before, to: after ? after.bikeX : undefined };
}

// A headless run in the page (the game's own --headless, as the address's flags) and its console lines.
async function headlessLines(browser, url, last, timeoutMs = 180000) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(url);
  const end = Date.now() + timeoutMs;
  while (Date.now() < end && !lines.some((l) => last.test(l))) await sleep(250);
  await context.close();
  return lines;
}

// The seeded runs give the desktop's figures, and a run recorded by the desktop build replays to the
// same figures in the page.
async function sameFigures(browser, base) {
  for (const traffic of ['one-way', 'two-way']) {
    const expected = (await readFile(join(here, '..', 'tests', 'app', 'seeded_runs',
      `seed4_${traffic.replace('-', '_')}.txt`), 'utf8')).trim().split('\n');
    const lines = await headlessLines(browser, `${base}?headless&seconds=120&seed=4&traffic=${traffic}`, /^traffic by lane/);
    const got = lines.filter((l) => /^(distance .* km|coins .*, overtakes|traffic by lane)/.test(l)).slice(-3);
    check(`the seeded ${traffic} run gives the desktop's figures in the page`,
      JSON.stringify(got) === JSON.stringify(expected), got.join(' / '));
  }
  const desktop = join(here, '..', 'build', 'release', 'lanesplit');
  if (!existsSync(desktop)) { console.log('no desktop build: the replay of a desktop record is not tried'); return; }
  const native = execFileSync(desktop, ['--headless', '--seconds', '60', '--seed', '9', '--record',
    join(records, 'run.lsr'), '--data-dir', mkdtempSync(join(tmpdir(), 'lanesplit-data-'))], { encoding: 'utf8' });
  const nativeLine = native.split('\n').find((l) => l.startsWith('run: '));
  const lines = await headlessLines(browser, `${base}?headless&replay=/records/run.lsr`, /^run: /);
  const pageLine = lines.find((l) => l.startsWith('run: '));
  check('a run recorded by the desktop build replays to the same figures in the page', !!nativeLine && pageLine === nativeLine,
    `${nativeLine} / ${pageLine}`);
}

async function main() {
  if (!existsSync(join(root, 'index.html'))) throw new Error('no build/web/index.html: run ./run web first');
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=no-user-gesture-required',
    // The page is served from 127.0.0.1; nothing else resolves (a store link's tab loads nothing).
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium's sandbox refuses root
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    const context = await browser.createBrowserContext();
    const game = await Game.open(context, base);

    // The first frame: drawn, and the splash first.
    const first = await game.probe();
    check('the first frame is drawn (the splash)', first.scene === 'Splash', `scene ${first.scene}`);
    const firstPixels = await game.pixels();
    check('the first frame has a picture', colourCount(firstPixels) > 8, `${colourCount(firstPixels)} colours`);
    const menu = await game.until('the main menu', (s) => s.scene === 'MainMenu' && s.buttons.some((b) => b.name === 'Play'));
    check('the splash leads to the main menu', !!menu);
    const menuPixels = await game.pixels();
    check('the menu is drawn', colourCount(menuPixels) > 8 && meanDifference(firstPixels, menuPixels) > 1);
    await game.shot('menu-412x860');

    // Race one: the touch HUD. RACE and a steering arrow held together (two fingers) change lanes.
    check('PLAY, the garage and the traffic choice lead to the race by taps', await toRace(game));
    const racePixels = await game.pixels();
    check('the race is drawn', meanDifference(menuPixels, racePixels) > 5);
    await game.shot('race-412x860');
    let lane = await laneChange(game, () => game.hold(['RaceButton', 'LeftButton']), 'a lane change by touch');
    await game.release();
    if (!lane.moved) { lane = await laneChange(game, () => game.hold(['RaceButton', 'RightButton']), 'a lane change by touch'); await game.release(); }
    check('two fingers at once race and steer: the bike changes lanes', lane.moved, `x ${lane.from} -> ${lane.to}`);

    figure('race fps at 412x860 CSS px, DPR 1', (await game.fps()).toFixed(1));

    // Ride into the traffic until the crash; the results pay out into the saved balance.
    const balanceBefore = (await game.probe()).balance;
    await game.hold(['RaceButton']);
    const crashed = await game.until('the crash', (s) => s.ended, 120000);
    await game.release();
    check('the bike crashes into the traffic', !!crashed);
    const shown = await game.until('the results', (s) => s.earned !== undefined, 20000);
    check('the results screen opens', !!shown, shown ? `earned ${shown.earned}` : '');
    await game.shot('results-412x860');
    const paid = shown && (await game.until('the payout', (s) => s.balance === balanceBefore + shown.earned, 10000));
    check('the earned coins are credited to the balance', !!paid && shown.earned > 0,
      paid ? `${balanceBefore} + ${shown.earned} = ${paid.balance}` : '');
    const balance = paid ? paid.balance : -1;

    // The balance lasts: a reload reads it back from the browser's storage.
    await sleep(1200);  // within a second it is stored
    await game.reload();
    const warm = await game.page.evaluate(() => Module.firstFrameMs);
    figure('first frame after load, warm cache (ms)', warm.toFixed(0));
    const back = await game.until('the menu after the reload', (s) => s.scene === 'MainMenu');
    check('after a reload the balance is still there', back && back.balance === balance, back ? `balance ${back.balance}` : '');

    // Tilt: chosen in the settings, then the device's motion steers.
    await game.tap('settings');
    const tiltChosen = (await game.tap('Gyro')) && (await game.tap('SettingsBack'));
    // (BACK, not SAVE: SAVE closes the screen at the press, and the release then lands on the main
    // menu's CLASSIC GARAGE beneath it; the choice of steering is stored at its own tap.)
    check('tilt steering is chosen in the settings by taps', tiltChosen);
    await game.until('the menu', (s) => s.buttons.some((b) => b.name === 'Play'));
    check('the race starts again by taps', await toRace(game));
    for (let i = 0; i < 5; i++) { await game.tilt(0); await sleep(50); }
    const tilted = await laneChange(game, async () => {
      for (let i = 0; i < 40; i++) { await game.tilt(-6); await sleep(30); }
    }, 'a lane change by tilt');
    check('device motion steers: the bike changes lanes', tilted.moved, `x ${tilted.from} -> ${tilted.to}`);
    await game.tilt(0);

    // Two tabs: the second says it does not save, and what it does never reaches the first's save.
    // (In developer mode G adds 1000 coins in the garage: each tab changes the balance its own way.)
    const devUrl = base + '?dev';
    await game.page.goto(devUrl);
    await game.page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: 60000 });
    await game.until('the first tab\'s menu', (s) => s.scene === 'MainMenu');
    await game.tap('Play');
    await game.place('StartBtn');
    const second = await Game.open(context, devUrl);
    await second.until('the second tab\'s menu', (s) => s.scene === 'MainMenu');
    check('the first tab owns the save', await game.owner());
    check('the second tab does not, and says so on screen', !(await second.owner()) && /not saved/.test(await second.notice()),
      await second.notice());
    await second.shot('second-tab-412x860');
    await second.tap('Play');
    await second.place('StartBtn');
    for (let i = 0; i < 2; i++) { await second.page.keyboard.press('KeyG'); await sleep(400); }
    const secondTabs = await second.until('the second tab\'s coins', (s) => s.balance === balance + 2000, 5000);
    await game.page.bringToFront();  // a tab in the background draws no frames
    await sleep(500);
    await game.page.keyboard.press('KeyG');
    const firstTabs = await game.until('the first tab\'s coins', (s) => s.balance === balance + 1000, 5000);
    check('each tab changes its own balance', !!firstTabs && !!secondTabs,
      `first ${firstTabs && firstTabs.balance}, second ${secondTabs && secondTabs.balance}`);
    await second.page.bringToFront();
    await second.page.keyboard.press('KeyG');  // the second tab's last word comes after the first's
    await sleep(1500);
    await second.page.close({ runBeforeUnload: false });
    await game.page.close({ runBeforeUnload: false });
    await sleep(500);
    const third = await Game.open(context, devUrl);
    const kept = await third.until('the menu', (s) => s.scene === 'MainMenu');
    check('the second tab could not lose the first tab\'s progress', kept && kept.balance === balance + 1000,
      kept ? `balance ${kept.balance}, the first tab's ${balance + 1000}` : '');

    // A store link opens in a new tab (no host resolves here: the tab opens and loads nothing).
    const opened = new Promise((resolve) => {
      const seen = (t) => { if (t.type() === 'page' && /^https?:/.test(t.url())) { browser.off('targetcreated', seen); resolve(t.url()); } };
      browser.on('targetcreated', seen);
      setTimeout(() => resolve(null), 8000);
    });
    await third.tap('more');
    const link = await opened;
    check('a store link opens in a new tab', !!link, link || 'no new tab');
    for (const p of await context.pages()) if (p !== third.page) await p.close();
    await third.page.bringToFront();

    // Developer mode: G in the race saves a screenshot, which reaches the person as a download.
    const downloads = mkdtempSync(join(tmpdir(), 'lanesplit-downloads-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
    if (await toRace(third)) {
      await sleep(1000);
      await third.page.keyboard.press('KeyG');
      let files = [];
      for (let i = 0; i < 40 && !files.some((f) => /^ScreenShot-.*\.png$/.test(f)); i++) { await sleep(250); files = await readdir(downloads); }
      check('a developer screenshot downloads as a file', files.some((f) => /^ScreenShot-.*\.png$/.test(f)), files.join(', '));
    } else {
      check('a developer screenshot downloads as a file', false, 'no race');
    }
    check('no page errors', ![game, second, third].some((g) => g.log.some((l) => l.startsWith('pageerror'))));
    await third.page.close();
    await context.close();

    await sameFigures(browser, base);

    // Figures and pictures at the other sizes (reported, not checked).
    const wasm = await readFile(join(root, 'index.wasm'));
    figure('index.wasm (MB)', (wasm.length / 1e6).toFixed(2));
    figure('index.wasm gzipped (MB)', (gzipSync(wasm, { level: 9 }).length / 1e6).toFixed(2));
    for (const [name, viewport, query] of [['412x860-dpr2', { ...PHONE, deviceScaleFactor: 2 }],
      ['860x412', { ...PHONE, width: 860, height: 412 }], ['412x860-msaa0', PHONE, '?msaa=0'], ['1280x720', { width: 1280, height: 720, deviceScaleFactor: 1 }]]) {
      const ctx = await browser.createBrowserContext();
      const g = await Game.open(ctx, base + (query || ''), viewport);
      await g.place('Play');  // the menu's buttons have flown in
      await sleep(1500);
      await g.shot('menu-' + name);
      if (await toRace(g)) {
        await sleep(1500);
        await g.shot('race-' + name);
        figure(`race fps at ${name}`, (await g.fps()).toFixed(1));
        const size = await g.page.evaluate(() => [Module.canvas.width, Module.canvas.height].join('x'));
        figure(`canvas pixels at ${name}`, size);
      }
      await ctx.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((e) => { console.error(e); process.exitCode = 1; });
