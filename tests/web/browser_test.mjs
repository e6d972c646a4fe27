// The browser build in a real browser: served on loopback, opened in Debian's headless
// Chromium through chromedriver (WebDriver over HTTP, nothing from outside).
//   node tests/web/browser_test.mjs [BUILD_DIR]      (default build-web/)
// It waits for the first frame, checks a screenshot is not blank, plays the way in through
// touches (the first start's gift, the privacy notice, the play button), reloads and finds
// the saved coins again, then opens the wash scene and prints what it measured. As an app
// for a tablet: no installability errors, full screen from the first touch, the loading
// cover gone, persistent storage asked, a second load served from what the browser keeps,
// an offline start that plays, progress found by a new browser on the same profile, the
// turn picture on an upright phone, and the parents' corner's progress file saved and
// loaded back (a damaged one refused).
// Exits 77 (skipped, with the reason printed) when there is no build or no browser.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';
import { decodePng } from './png.mjs';
import { webdriver, sleep, wd, s, cdp, js, waitFor } from './webdriver.mjs';

const SKIP = 77;
const here = path.dirname(new URL(import.meta.url).pathname);
const buildDir = path.resolve(process.argv[2] || path.join(here, '../../build-web'));

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}
function which(cmd) {
  try { return execFileSync('sh', ['-c', `command -v ${cmd}`], { encoding: 'utf8' }).trim(); } catch { return ''; }
}

if (!fs.existsSync(path.join(buildDir, 'index.html')) ||
    !fs.readdirSync(buildDir).some((f) => /^bubblewash\.[0-9a-f]+\.wasm$/.test(f)))
  skip(`no browser build in ${buildDir} (bash scripts/web.sh --build-only writes one)`);
const chromium = which('chromium');
const chromedriver = which('chromedriver');
if (!chromium || !chromedriver) skip('Debian\'s chromium and chromedriver are not installed (apt-get install chromium chromium-driver)');

// Where the screenshots go ($BW_WEB_TEST_OUT, else a new temporary folder).
const outDir = process.env.BW_WEB_TEST_OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'bw-web-test-'));
fs.mkdirSync(outDir, { recursive: true });

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
  return ok;
}

const scene = () => js("return window.Module && Module.ccall ? Module.ccall('bw_page_scene', 'string', [], []) : '';");
const pref = (key) => js("return Module.ccall('bw_page_pref', 'string', ['string'], [arguments[0]]);", key);
const active = (p) => js("return Module.ccall('bw_page_active', 'number', ['string'], [arguments[0]]) === 1;", p);
const waitActive = (p, ms = 8000) => waitFor(`${p} active`,
  "return Module.ccall('bw_page_active', 'number', ['string'], [arguments[0]]) === 1;", ms, p);
// Bytes that came over the network for this page and everything it fetched.
const transferred = () => js(`
  return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .reduce(function (sum, e) { return sum + (e.transferSize || 0); }, 0);`);
const waitScene = (name, ms) => waitFor(`scene ${name}`,
  "return window.bubbleWash && bubbleWash.firstFrameMs !== null && Module.ccall('bw_page_scene', 'string', [], []) === arguments[0];",
  ms, name);

// A finger on the object at path, through the browser's own touch input.
async function tap(objectPath) {
  const at = await waitFor(`${objectPath} on screen`, `
    var c = Module.ccall('bw_page_object_center', 'string', ['string'], [arguments[0]]);
    if (!c) return null;
    var r = Module.canvas.getBoundingClientRect(), p = c.split(' ');
    var x = Math.round(r.left + +p[0]), y = Math.round(r.top + +p[1]);
    // A card flying in or out may stand beyond the page's edge: wait until it is on it.
    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return null;
    return [x, y];`, 15000, objectPath);
  if (process.env.BW_WEB_DEBUG) console.log(`tap ${objectPath} at ${at}`);
  await wd('POST', s('/actions'), {
    actions: [{
      type: 'pointer', id: 'finger', parameters: { pointerType: process.env.BW_WEB_POINTER || 'touch' },
      actions: [
        { type: 'pointerMove', duration: 0, x: at[0], y: at[1], origin: 'viewport' },
        { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 120 }, { type: 'pointerUp', button: 0 },
      ],
    }],
  });
  await wd('DELETE', s('/actions'));
}

// Taps until the game shows it took the touch: a popup still opening lets touches pass by,
// and the page's clock is the browser's, not a script's fixed frames.
async function tapUntil(objectPath, what, script, ...args) {
  for (let attempt = 1; ; attempt++) {
    // On a busy machine the last touch may have been taken only after the wait: then the
    // card is leaving, and another touch would find it half gone.
    if (attempt > 1 && await js(script, ...args)) return true;
    await tap(objectPath);
    try { return await waitFor(what, script, 4000, ...args); } catch (e) { if (attempt >= 4) throw e; }
  }
}

async function screenshot(name) {
  const png = Buffer.from(await wd('GET', s('/screenshot')), 'base64');
  const file = path.join(outDir, name);
  fs.writeFileSync(file, png);
  return { png, file };
}

// A file "chosen" in the page's file input, as a grown-up would in the chooser.
async function chooseFile(file) {
  const el = await wd('POST', s('/element'), { using: 'css selector', value: '#progress-file' });
  await wd('POST', s(`/element/${Object.values(el)[0]}/value`), { text: file });
}
// The progress file's checksum (FNV-1a, 64 bits, over every line after the checksum line).
function progressChecksum(body) {
  let h = 0xcbf29ce484222325n;
  for (const b of Buffer.from(body, 'latin1')) h = ((h ^ BigInt(b)) * 0x100000001b3n) & 0xffffffffffffffffn;
  return h.toString(16).padStart(16, '0');
}
// The file as another tablet would have written it: one more value (a claw machine bought there).
function withValue(file, line) {
  const lines = file.split('\n');
  const body = lines.slice(3).join('\n') + line + '\n';
  const count = +lines[1].split(' ')[1] + 1;
  return [lines[0], `entries ${count}`, `checksum ${progressChecksum(body)}`].join('\n') + '\n' + body;
}

// Not blank: many colours, and no single colour covering nearly all of it.
function looksDrawn(png) {
  const img = decodePng(png);
  const counts = new Map();
  for (let y = 0; y < img.height; y += 4)
    for (let x = 0; x < img.width; x += 4) {
      const i = (y * img.width + x) * 4;
      const key = ((img.data[i] >> 3) << 10) | ((img.data[i + 1] >> 3) << 5) | (img.data[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  const total = [...counts.values()].reduce((a, b) => a + b, 0);
  const top = Math.max(...counts.values());
  return { colours: counts.size, topShare: top / total, ok: counts.size >= 24 && top / total < 0.85 };
}

// An upright screen: dark bars above and below a drawn middle, each bar a solid colour.
function letterboxBars(png) {
  const img = decodePng(png);
  const expected = Math.round((img.height - img.width * 9 / 16) / 2);
  const rowIsBar = (y) => {
    const i0 = y * img.width * 4;
    for (let x = 0; x < img.width; x += 3) {
      const i = i0 + x * 4;
      if (Math.abs(img.data[i] - img.data[i0]) > 6 || Math.abs(img.data[i + 1] - img.data[i0 + 1]) > 6 ||
          Math.abs(img.data[i + 2] - img.data[i0 + 2]) > 6) return false;
    }
    return true;
  };
  let top = 0;
  while (top < img.height && rowIsBar(top)) top++;
  let bottom = 0;
  while (bottom < img.height && rowIsBar(img.height - 1 - bottom)) bottom++;
  const ok = expected > 8 && Math.abs(top - expected) <= 4 && Math.abs(bottom - expected) <= 4;
  return { ok, describe: `bars of ${top} and ${bottom} pixels, ${expected} expected, ${img.width}x${img.height}` };
}

// --- Run -------------------------------------------------------------------------------
let server = await serve(buildDir, 0);
const site = `http://127.0.0.1:${server.address().port}/`;
const driverPort = await freePort();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-chromium-'));
const driver = spawn(chromedriver, [`--port=${driverPort}`, '--allowed-ips=127.0.0.1'], { stdio: ['ignore', 'ignore', 'inherit'] });
webdriver.url = `http://127.0.0.1:${driverPort}`;

async function openBrowser() {
  const created = await wd('POST', '/session', {
    capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': {
      binary: chromium,
      args: ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu-sandbox',
             '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
             '--window-size=1280,720', `--user-data-dir=${profile}`, '--no-first-run', '--disable-background-networking',
             '--autoplay-policy=user-gesture-required'],
    } } },
  });
  webdriver.session = created.sessionId;
  // What the page writes to the console as warnings and errors.
  await cdp('Page.addScriptToEvaluateOnNewDocument', { source: `
    window.__consoleProblems = [];
    ['warn', 'error'].forEach(function (k) {
      var f = console[k];
      console[k] = function () { window.__consoleProblems.push(Array.prototype.join.call(arguments, ' ')); return f.apply(console, arguments); };
    });` });
}

async function finish(code) {
  try { if (webdriver.session) await wd('DELETE', `/session/${webdriver.session}`); } catch { /* the browser is gone already */ }
  driver.kill();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  process.exit(code);
}
const deadline = setTimeout(() => { console.log('FAILED: the browser test took longer than 6 minutes'); finish(1); }, 360000);

try {
  await waitFor0(() => fetch(`${webdriver.url}/status`).then((r) => r.ok).catch(() => false), 'chromedriver', 15000);
  await openBrowser();

  // The first start.
  const t0 = Date.now();
  await wd('POST', s('/url'), { url: site });
  await waitFor('the first frame', 'return window.bubbleWash && bubbleWash.firstFrameMs !== null || (window.bubbleWash && bubbleWash.failed);', 90000);
  const failed = await js('return bubbleWash.failed;');
  if (!check(!failed, `the game starts (${failed || 'no error'})`)) throw new Error('the game did not start');
  const firstFrameMs = await js('return bubbleWash.firstFrameMs;');
  console.log(`info: first frame after ${Math.round(firstFrameMs)} ms from the page's start (${Date.now() - t0} ms from the request)`);
  await sleep(1500);
  check(await js('return bubbleWash.streamed;'), 'the engine is compiled while it streams (instantiateStreaming)');
  const cover = await js(`return { inPage: !!document.getElementById('cover'),
    running: document.getAnimations().filter(function (a) { return a.playState === 'running'; }).length };`);
  check(!cover.inPage && cover.running === 0,
    `the loading cover has left the page and no page animation runs under the game (cover ${cover.inPage ? 'still there' : 'gone'}, ${cover.running} running)`);
  const persisted = await waitFor('persistent storage asked', 'return bubbleWash.persisted !== null ? String(bubbleWash.persisted) : null;', 10000);
  check(persisted === 'true' || persisted === 'false', `persistent storage is asked for (granted: ${persisted})`);
  const first = await screenshot('first-frame.png');
  const look = looksDrawn(first.png);
  check(look.ok, `the first screenshot is not blank (${look.colours} colours, the commonest covers ${Math.round(look.topShare * 100)}%) ${first.file}`);

  // Through the splash to the home; the first start's gift, then the privacy notice.
  await waitScene('MainScene', 30000);
  await sleep(1500);
  await tapUntil('Collect', 'the gift counted and saved',
    "return Module.ccall('bw_page_pref', 'string', ['string'], ['coins']) === '10' && Module.savesWritten > 0;");
  check(true, 'a touch on the gift collects it and the coins are stored');
  const full = await waitFor('full screen', 'return document.fullscreenElement ? "yes" : (bubbleWash.fullscreenAsks ? "" : "never asked");', 5000).catch(() => 'no');
  check(full === 'yes', `the first touch (on lifting the finger) enters full screen (${full})`);
  await js('if (document.fullscreenElement) document.exitFullscreen();');
  await waitFor('full screen left', 'return !document.fullscreenElement;', 5000);
  await wd('POST', s('/window/rect'), { width: 1280, height: 720 });
  const sound = await waitFor('the sound started', "var a = Module.SDL2 && Module.SDL2.audioContext; return a ? a.state : '';", 5000);
  check(sound === 'running', `the first touch starts the sound (${sound})`);
  await sleep(2500);
  await tapUntil('Later', 'the privacy notice answered', "return !Module.ccall('bw_page_object_center', 'string', ['string'], ['Later']);");
  await sleep(600);
  await screenshot('home.png');
  await tapUntil('PlayButton', 'the vehicle selection',
    "return Module.ccall('bw_page_scene', 'string', [], []) === 'SelectCar';");
  check(true, 'a touch on the play button opens the vehicle selection');
  await sleep(1500);
  await screenshot('select-car.png');

  // Installable, and ready to play offline.
  await waitFor('the service worker', "return bubbleWash.worker === 'ready' && !!navigator.serviceWorker.controller;", 30000);
  const installability = await cdp('Page.getInstallabilityErrors', {});
  const errors = (installability.installabilityErrors || []).map((e) => e.errorId);
  check(errors.length === 0, `the browser finds nothing stopping an install (${errors.join(', ') || 'no errors'})`);
  const firstBytes = await transferred();
  if (process.env.BW_WEB_DEBUG) console.log(await js(`return performance.getEntriesByType('resource').map(function (e) { return e.name + ' ' + e.transferSize + ' ' + e.encodedBodySize; }).join('\\n');`));
  const warned = await js("return window.__consoleProblems.filter(function (t) { return !/^\\[(warning|error)\\]/.test(t); });");
  check(warned.length === 0, `the game's notices are not console warnings (${warned.length ? warned.slice(0, 3).join(' | ') : 'none'})`);

  // Everything saved is still there after a reload.
  const writes = await js('return Module.savesWritten;');
  await waitFor('the saves written out', 'return Module.savesWritten >= arguments[0];', 10000, writes);
  await wd('POST', s('/refresh'), {});
  await waitFor('the first frame after the reload', 'return window.bubbleWash && bubbleWash.firstFrameMs !== null;', 90000);
  check(await pref('coins') === '10', `the saved coins are there after a reload (coins = ${await pref('coins')})`);
  // A returning child taps the splash away: how soon the home's play button takes a touch.
  const mid = await js('var r = Module.canvas.getBoundingClientRect(); return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];');
  await wd('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: [
    { type: 'pointerMove', duration: 0, x: mid[0], y: mid[1], origin: 'viewport' }, { type: 'pointerDown', button: 0 },
    { type: 'pause', duration: 80 }, { type: 'pointerUp', button: 0 }] }] });
  await wd('DELETE', s('/actions'));
  const touchable = await waitFor('the home after the skipping tap', `
    if (Module.ccall('bw_page_scene', 'string', [], []) !== 'MainScene' || !Module.ccall('bw_page_object_center', 'string', ['string'], ['PlayButton'])) return null;
    return [performance.now(), bubbleWash.firstFrameMs];`, 20000);
  console.log(`info: launch to the home's play button, with a tap on the splash: ${Math.round(touchable[0])} ms (first frame at ${Math.round(touchable[1])} ms)`);
  await js('if (document.fullscreenElement) document.exitFullscreen();');
  await wd('POST', s('/window/rect'), { width: 1280, height: 720 });
  const againBytes = await transferred();
  check(firstBytes > 500000 && againBytes < firstBytes / 50,
    `a second load fetches only what changed: ${againBytes} bytes over the network, ${firstBytes} the first time`);
  await waitScene('MainScene', 30000);
  await sleep(2500);
  const gift = await js("return Module.ccall('bw_page_object_center', 'string', ['string'], ['Collect']);");
  check(!gift, 'the first start\'s gift is not offered again after the reload');

  // The parents' corner: the progress saved to a file, a damaged file refused with nothing
  // changed, then a good file (another tablet's, with other coins) loaded after a yes.
  await tapUntil('ParentsButton', 'the grown-ups\' check', "return Module.ccall('bw_page_active', 'number', ['string'], ['ParentalGate/AnimationHolder/Body/Question']) === 1;");
  const sum = (await js("return Module.ccall('bw_page_text', 'string', ['string'], ['ParentalGate/AnimationHolder/Body/Question']);"))
    .match(/(\d+) \+ (\d+)/);
  await sleep(1200);  // the check has opened
  for (const digit of String(+sum[1] + +sum[2])) { await tap(`Key${digit}`); await sleep(250); }
  await waitActive('SaveToFile');
  await sleep(800);
  await tapUntil('SaveToFile', 'the progress file', 'return bubbleWash.savedFile;');
  const saved = await js('return bubbleWash.savedFile;');
  check(/^BubbleWash progress 1\n/.test(saved) && /\ni coins 10\n/.test(saved), `the corner saves the progress as a file (${saved.length} bytes)`);
  await tapUntil('ProgressFileCard/Body/Ok', 'the card closed', "return Module.ccall('bw_page_active', 'number', ['string'], ['ProgressFileCard']) === 0;");
  const damagedFile = path.join(outDir, 'damaged.bwsave');
  fs.writeFileSync(damagedFile, withValue(saved, 'i ToyMachine 1').slice(0, -12));
  await tap('LoadFromFile');
  await sleep(500);
  await chooseFile(damagedFile);
  await waitActive('ProgressFileCard/Body/Ok');
  const refusal = await js("return Module.ccall('bw_page_text', 'string', ['string'], ['ProgressFileCard/Body/Message']);");
  check(!(await active('ProgressFileCard/Body/LoadYes')) && /damaged/.test(refusal) && await pref('ToyMachine') === '',
    `a damaged file is refused and nothing changes ("${refusal}")`);
  await screenshot('progress-file-refused.png');
  await tapUntil('ProgressFileCard/Body/Ok', 'the card closed', "return Module.ccall('bw_page_active', 'number', ['string'], ['ProgressFileCard']) === 0;");
  const goodFile = path.join(outDir, 'other-tablet.bwsave');
  fs.writeFileSync(goodFile, withValue(saved, 'i ToyMachine 1'));
  await tap('LoadFromFile');
  await sleep(500);
  await chooseFile(goodFile);
  await waitActive('ProgressFileCard/Body/LoadYes');
  check(await pref('ToyMachine') === '', 'a good file is only offered: nothing changes before the yes');
  const storedBefore = await js('return Module.savesWritten;');
  await tapUntil('LoadYes', 'the file\'s progress', "return Module.ccall('bw_page_pref', 'string', ['string'], ['ToyMachine']) === '1';");
  await waitScene('MainScene', 20000);
  await waitFor('the loaded progress stored', 'return Module.savesWritten > arguments[0];', 10000, storedBefore);
  check(await pref('coins') === '10', 'after the yes the file\'s progress is loaded (its claw machine, its coins), stored, and the home opens afresh');

  // The wash scene: what a frame costs in this browser, and the memory it holds.
  await wd('POST', s('/url'), { url: `${site}?scene=Gameplay` });
  await waitScene('Gameplay', 90000);
  await sleep(4000);
  await js('bubbleWash.frameCosts.length = 0;');
  const t1 = Date.now();
  await sleep(5000);
  const stats = await js(`
    var c = bubbleWash.frameCosts.slice().sort(function (a, b) { return a - b; });
    var sum = c.reduce(function (a, b) { return a + b; }, 0);
    return { n: c.length, mean: sum / c.length, p95: c[Math.floor(c.length * 0.95)],
             heap: Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0,
             used: Module.ccall('bw_page_heap_in_use', 'number', [], []),
             js: performance.memory ? performance.memory.usedJSHeapSize : 0 };`);
  const wash = await screenshot('wash.png');
  check(looksDrawn(wash.png).ok, `the wash scene is drawn ${wash.file}`);
  console.log(`info: wash scene frame cost: mean ${stats.mean.toFixed(2)} ms, 95th percentile ${stats.p95.toFixed(2)} ms over ${stats.n} frames (${(stats.n / ((Date.now() - t1) / 1000)).toFixed(0)} frames a second, software WebGL)`);
  console.log(`info: memory: ${(stats.used / 1048576).toFixed(1)} MiB in use on the game's heap, WebAssembly memory ${(stats.heap / 1048576).toFixed(1)} MiB, JavaScript heap ${(stats.js / 1048576).toFixed(1)} MiB`);

  // A tablet held upright, twice the pixels: the canvas fills the screen, the game keeps its
  // 16:9 frame between bars, and a touch still lands on the button under it.
  await cdp('Emulation.setDeviceMetricsOverride', { width: 600, height: 900, deviceScaleFactor: 2, mobile: true });
  await sleep(1500);
  const fit = await js('var c = Module.canvas; return [c.clientWidth, c.clientHeight, innerWidth, innerHeight, c.width, c.height];');
  check(fit[0] === fit[2] && fit[1] === fit[3] && fit[4] === 2 * fit[0] && fit[5] === 2 * fit[1],
    `the canvas fills an upright screen at twice the pixels (${fit.join(' ')})`);
  const upright = await screenshot('upright.png');
  const bars = letterboxBars(upright.png);
  check(bars.ok, `the game keeps its 16:9 frame between bars on an upright screen (${bars.describe}) ${upright.file}`);
  await tapUntil('btnHome', 'the vehicle selection after the wash\'s home button',
    "return Module.ccall('bw_page_scene', 'string', [], []) === 'SelectCar';");
  check(true, 'a touch on the upright screen reaches the wash\'s home button');
  await cdp('Emulation.clearDeviceMetricsOverride', {});

  // No network at all (the server gone too): the game starts from what the browser keeps
  // and plays.
  const port = server.address().port;
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  await cdp('Network.enable', {});
  await cdp('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0 });
  await wd('POST', s('/url'), { url: `${site}?scene=MainScene` });
  await waitScene('MainScene', 60000);
  await sleep(1000);
  await tapUntil('PlayButton', 'the vehicle selection offline', "return Module.ccall('bw_page_scene', 'string', [], []) === 'SelectCar';");
  check(true, 'offline, the game starts from its cache, reaches the home and plays');
  await cdp('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  server = await serve(buildDir, port);

  // The page's memory gone (a new browser on the same profile): the progress is still there.
  await wd('POST', s('/url'), { url: 'about:blank' });  // the page closes as a tab does
  await sleep(1500);
  await wd('DELETE', `/session/${webdriver.session}`);
  webdriver.session = '';
  await openBrowser();
  await wd('POST', s('/url'), { url: `${site}?scene=MainScene` });
  await waitScene('MainScene', 90000);
  check(await pref('coins') === '10' && await pref('ToyMachine') === '1',
    `a new browser on the same profile finds the progress (coins ${await pref('coins')}, toy machine ${await pref('ToyMachine')})`);

  // A phone held upright whose browser would not turn the screen: the turn picture.
  await cdp('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await cdp('Emulation.setDeviceMetricsOverride', { width: 412, height: 915, deviceScaleFactor: 2, mobile: true });
  await sleep(1200);
  const turn = await js("var t = document.getElementById('turn'); return t ? getComputedStyle(t).display : 'missing';");
  check(turn === 'flex', `an upright phone shows the turn picture (${turn})`);
  await screenshot('turn-me.png');
  await cdp('Emulation.setDeviceMetricsOverride', { width: 915, height: 412, deviceScaleFactor: 2, mobile: true });
  await sleep(600);
  const sideways = await js("return getComputedStyle(document.getElementById('turn')).display;");
  check(sideways === 'none', `turned sideways, the game shows again (${sideways})`);
  await cdp('Emulation.clearDeviceMetricsOverride', {});
  await cdp('Emulation.setTouchEmulationEnabled', { enabled: false });

  // A browser without WebAssembly, and one without WebGL: a friendly word instead of a blank page.
  for (const [name, source, expect] of [
    ['WebAssembly', 'delete window.WebAssembly;', 'cannot play Bubble Wash'],
    ['WebGL', "var g = HTMLCanvasElement.prototype.getContext; HTMLCanvasElement.prototype.getContext = function (k) { return /webgl/.test(k) ? null : g.apply(this, arguments); };", 'graphics turned off'],
  ]) {
    const { identifier } = await cdp('Page.addScriptToEvaluateOnNewDocument', { source });
    await wd('POST', s('/url'), { url: site });
    const said = await waitFor(`the message for a browser without ${name}`,
      "var m = document.getElementById('message'); return m && m.style.display === 'block' ? m.textContent : '';", 10000);
    check(said.includes(expect), `without ${name} the page says so ("${said.slice(0, 70)}...")`);
    await screenshot(`without-${name.toLowerCase()}.png`);
    if (name === 'WebGL') {
      // Play anyway: the game draws without WebGL too, only slower.
      await js("document.querySelector('#message button').click();");
      await waitFor('the first frame without WebGL', 'return bubbleWash.firstFrameMs !== null || bubbleWash.failed;', 90000);
      check(!(await js('return bubbleWash.failed;')), 'without WebGL, "Play anyway" starts the game');
      await sleep(1500);
      check(looksDrawn((await screenshot('without-webgl-playing.png')).png).ok, 'without WebGL the game is drawn');
    }
    await cdp('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }

  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(buildDir)) {
    if (/\.(gz|br)$/.test(f)) continue;  // the server's precompressed copies
    const b = fs.readFileSync(path.join(buildDir, f));
    raw += b.length;
    packed += zlib.gzipSync(b, { level: 9 }).length;
  }
  console.log(`info: download: ${(raw / 1048576).toFixed(2)} MiB, ${(packed / 1048576).toFixed(2)} MiB with gzip`);
} catch (e) {
  console.log(`FAILED: ${e.message}`);
  try { console.log(`the page's last messages:\n  ${(await js('return bubbleWash.log;')).join('\n  ')}`); } catch { /* no page */ }
  try { await screenshot('failure.png'); console.log(`the page at the failure: ${path.join(outDir, 'failure.png')}`); } catch { /* no page */ }
  failures++;
}
clearTimeout(deadline);
console.log(`screenshots in ${outDir}`);
console.log(failures ? `browser test: ${failures} failed` : 'browser test: passed');
await finish(failures ? 1 : 0);

async function waitFor0(probe, what, ms) {
  const end = Date.now() + ms;
  while (!(await probe())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
