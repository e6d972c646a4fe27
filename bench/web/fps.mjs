// Frames per second of the browser build while a finger drags the hose and the shears, in
// headless Chromium at 1280x720 (software WebGL), with the CPU slowed down as on a low-end
// tablet (DevTools' Emulation.setCPUThrottlingRate). A benchmark, not a test: it prints
// figures and fails only when it cannot measure.
//   node bench/web/fps.mjs [BUILD_DIR] [--rates 1,4,6] [--runs 3] [--seconds 20]
// For each rate, tool and run: the frames a second over the whole drag, the worst 10-second
// window, and the game's own frame cost (95th percentile). Then the median of the runs.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../../tests/web/serve.mjs';
import { webdriver, sleep, wd, s, cdp, js, waitFor } from '../../tests/web/webdriver.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const argv = process.argv.slice(2);
const opt = (name, fallback) => {
  const i = argv.indexOf(`--${name}`);
  if (i < 0) return fallback;
  const v = argv[i + 1];
  argv.splice(i, 2);
  return v;
};
const rates = opt('rates', '1,4,6').split(',').map(Number);
const runs = Number(opt('runs', '3'));
const seconds = Number(opt('seconds', '20'));
const buildDir = path.resolve(argv[0] || path.join(here, '../../build-web'));
if (!fs.existsSync(path.join(buildDir, 'index.html'))) {
  console.error(`fps.mjs: no browser build in ${buildDir} (bash scripts/web.sh --build-only)`);
  process.exit(2);
}
const which = (cmd) => { try { return execFileSync('sh', ['-c', `command -v ${cmd}`], { encoding: 'utf8' }).trim(); } catch { return ''; } };
const chromium = which('chromium');
const chromedriver = which('chromedriver');
if (!chromium || !chromedriver) { console.error('fps.mjs: needs chromium and chromedriver'); process.exit(2); }

const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer();
  s.once('error', reject);
  s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
});

const centre = (p) => js(`
  var c = Module.ccall('bw_page_object_center', 'string', ['string'], [arguments[0]]);
  if (!c) return null;
  var r = Module.canvas.getBoundingClientRect(), q = c.split(' ');
  return [Math.round(r.left + +q[0]), Math.round(r.top + +q[1])];`, p);
async function tap(at) {
  await wd('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
    actions: [{ type: 'pointerMove', duration: 0, x: at[0], y: at[1], origin: 'viewport' }, { type: 'pointerDown', button: 0 },
      { type: 'pause', duration: 100 }, { type: 'pointerUp', button: 0 }] }] });
  await wd('DELETE', s('/actions'));
}
// A finger that takes the tool and sweeps it over the vehicle, side to side, for `secs`.
async function sweep(from, secs) {
  const moves = [{ type: 'pointerMove', duration: 0, x: from[0], y: from[1], origin: 'viewport' },
    { type: 'pointerDown', button: 0 }, { type: 'pointerMove', duration: 400, x: 640, y: 330, origin: 'viewport' }];
  for (let t = 0, i = 0; t < secs * 1000; t += 1000, i++)
    moves.push({ type: 'pointerMove', duration: 1000, x: i % 2 ? 380 : 900, y: 300 + (i % 3) * 40, origin: 'viewport' });
  moves.push({ type: 'pointerUp', button: 0 });
  await wd('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions: moves }] });
  await wd('DELETE', s('/actions'));
}

function summarise(stamps, costs) {
  const span = (stamps[stamps.length - 1] - stamps[0]) / 1000;
  const fps = (stamps.length - 1) / span;
  let worst = Infinity;
  for (let start = stamps[0]; start + 10000 <= stamps[stamps.length - 1]; start += 500) {
    const n = stamps.filter((t) => t >= start && t < start + 10000).length;
    worst = Math.min(worst, n / 10);
  }
  const c = costs.slice().sort((a, b) => a - b);
  return { fps, worst: worst === Infinity ? fps : worst, p95: c.length ? c[Math.floor(c.length * 0.95)] : NaN };
}
const median = (xs) => { const v = xs.slice().sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; };

const server = await serve(buildDir, 0);
const site = `http://127.0.0.1:${server.address().port}/`;
const driverPort = await freePort();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bw-bench-chromium-'));
const driver = spawn(chromedriver, [`--port=${driverPort}`, '--allowed-ips=127.0.0.1'], { stdio: ['ignore', 'ignore', 'inherit'] });
webdriver.url = `http://127.0.0.1:${driverPort}`;
let code = 0;
try {
  for (let end = Date.now() + 15000; !(await fetch(`${webdriver.url}/status`).then((r) => r.ok).catch(() => false));) {
    if (Date.now() > end) throw new Error('chromedriver did not start');
    await sleep(100);
  }
  const created = await wd('POST', '/session', { capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': {
    binary: chromium,
    args: ['--headless=new', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu-sandbox',
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--window-size=1280,720', `--user-data-dir=${profile}`,
      '--no-first-run', '--disable-background-networking'],
  } } } });
  webdriver.session = created.sessionId;
  // The first start's gift and notices are not what is measured: start once, then the wash.
  await wd('POST', s('/url'), { url: site });
  await waitFor('the first frame', 'return window.bubbleWash && bubbleWash.firstFrameMs !== null;', 90000);
  const results = [];
  // Vehicle 2's tools start with the shears (the hose is in every wash).
  const vehicle = 2;
  for (const rate of rates)
    for (const [tool, button, object] of [['hose', '', 'Tools2/WaterHose/Nozzle'], ['shears', 'btnCutBranches', 'Tools/Shears']])
      for (let run = 1; run <= runs; run++) {
        await cdp('Emulation.setCPUThrottlingRate', { rate: 1 });
        await js("try { Module.ccall('bw_page_choose_vehicle', null, ['number'], [arguments[0]]); } catch (e) {}", vehicle);
        await waitFor('the choice stored', 'return Module.savesWritten > 0;', 10000);
        await wd('POST', s('/window/rect'), { width: 1280, height: 720 });
        await wd('POST', s('/url'), { url: `${site}?scene=Gameplay` });
        await waitFor('the wash', "return window.bubbleWash && bubbleWash.firstFrameMs !== null && Module.ccall('bw_page_scene', 'string', [], []) === 'Gameplay';", 90000);
        await sleep(3000);
        if (button) {
          const b = await centre(button);
          if (!b) { console.log(`${rate}x ${tool} run ${run}: no ${button} on screen`); results.push({ rate, tool, run, missing: true }); continue; }
          if (process.env.BW_BENCH_DEBUG) console.log(`${button} at ${b}`);
          await tap(b);
          // A touch asks for full screen (a headless screen is smaller): measure at 1280x720.
          await sleep(300);
          await js('if (document.fullscreenElement) document.exitFullscreen();');
          await wd('POST', s('/window/rect'), { width: 1280, height: 720 });
          await sleep(1200);
        }
        // The shears wait beside the vehicle, off the screen's middle: a finger on the vehicle takes them.
        let from = await centre(object);
        const view = await js("return [innerWidth, innerHeight];");
        if (process.env.BW_BENCH_DEBUG) console.log(`${tool}: from ${from}, view ${view}`);
        if (button && (!from || from[0] < 0 || from[1] < 0 || from[0] >= view[0] || from[1] >= view[1])) from = [640, 330];
        if (!from) { console.log(`${rate}x ${tool} run ${run}: no ${object} on screen`); results.push({ rate, tool, run, missing: true }); continue; }
        await cdp('Emulation.setCPUThrottlingRate', { rate });
        await js(`window.__stamps = []; bubbleWash.frameCosts.length = 0;
          (function f(t) { window.__stamps.push(t); if (window.__stamps.length < 100000) requestAnimationFrame(f); })(performance.now());`);
        await sweep(from, seconds);
        const got = await js('var r = [window.__stamps.slice(1), bubbleWash.frameCosts.slice()]; window.__stamps.length = 100000; return r;');
        await cdp('Emulation.setCPUThrottlingRate', { rate: 1 });
        const r = summarise(got[0], got[1]);
        results.push({ rate, tool, run, ...r });
        console.log(`${rate}x ${tool} run ${run}: ${r.fps.toFixed(1)} fps, worst 10-s window ${r.worst.toFixed(1)} fps, game frame p95 ${r.p95.toFixed(2)} ms`);
      }
  console.log('\nmedian of the runs (CPU slowed down, tool: fps over the drag / worst 10-s window / game frame p95):');
  for (const rate of rates)
    for (const tool of ['hose', 'shears']) {
      const rs = results.filter((r) => r.rate === rate && r.tool === tool && !r.missing);
      if (!rs.length) { console.log(`  ${rate}x ${tool}: the tool was not offered`); continue; }
      console.log(`  ${rate}x ${tool}: ${median(rs.map((r) => r.fps)).toFixed(1)} fps / ${median(rs.map((r) => r.worst)).toFixed(1)} fps / ${median(rs.map((r) => r.p95)).toFixed(2)} ms (${rs.length} runs)`);
    }
} catch (e) {
  console.error(`fps.mjs: ${e.message}`);
  code = 1;
}
try { if (webdriver.session) await wd('DELETE', `/session/${webdriver.session}`); } catch { /* gone */ }
driver.kill();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
process.exit(code);
