// The browser build beside a bare WebGL 2 page (bare.html) in Debian's headless Chromium, as the
// 540 x 1170 phone of the browser tests: the download gzipped, page open to the menu answering, the
// frame time of the bot's first match beside the bare page's clear of the same size, and memory.
//   node bench/web/bench.mjs [--runs N]     (build/web from scripts/web; RINGER_WEB_DIR for another)
// Read each figure against the bare page's from the same run: the machines are shared.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { ROOT, launchChromium, newPhone, openGame, serve } from '../../tests/web/harness.mjs';

const WEB_DIR = process.env.RINGER_WEB_DIR || join(ROOT, 'build', 'web');
const runsFlag = process.argv.indexOf('--runs');
const RUNS = runsFlag > 0 ? Number(process.argv[runsFlag + 1]) : 3;
if (!Number.isInteger(RUNS) || RUNS < 1 || RUNS > 50) {
  console.error('bench: --runs: expected a number of runs from 1 to 50');
  process.exit(2);
}
const MiB = 1024 * 1024;
const ms = (value) => `${value.toFixed(1)} ms`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];

function downloadSizes() {
  const files = readdirSync(WEB_DIR).filter((name) => statSync(join(WEB_DIR, name)).isFile());
  const rows = files.map((name) => {
    const bytes = readFileSync(join(WEB_DIR, name));
    return { name, raw: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  });
  return rows.sort((a, b) => b.gzipped - a.gzipped);
}

// Every animation frame's callbacks, timed: the work of each frame on the page's thread, and the time
// from one frame to the next, which is what a player sees.
function timeFrames() {
  const frames = { work: [], interval: [], recording: false, last: 0 };
  window.benchFrames = frames;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    if (!frames.recording) return;
    frames.work.push(performance.now() - start);
    if (frames.last) frames.interval.push(now - frames.last);
    frames.last = now;
  });
}

// The memory that the renderer processes and the GPU process hold of their own (private pages, from
// /proc: the libraries they share with every Chromium process are left out).
async function processMemory(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  const own = (pid) => {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      return [...rollup.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+) kB/gm)].reduce((total, m) => total + Number(m[1]) * 1024, 0);
    } catch {
      return 0;
    }
  };
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((total, p) => total + own(p.id), 0);
  return { renderer: sum('renderer'), gpu: sum('GPU') };
}

async function pageMemory(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const wasm = await page.evaluate(() => window.ringer?.HEAP8?.buffer.byteLength ?? 0);
  return { jsHeap: metric('JSHeapUsedSize'), wasm };
}

// One page of SUBJECT opened RUNS times in a fresh browser each time; the last run goes on to the
// frames and memory.
async function measure(subject) {
  const opens = [];
  let result;
  for (let run = 1; run <= RUNS; ++run) {
    const browser = await launchChromium();
    const context = await newPhone(browser);
    await context.addInitScript(timeFrames);
    const start = performance.now();
    const game = await openGame(context, subject.url, subject.query);
    await game.waitFor(subject.ready, 120_000);
    opens.push(performance.now() - start);
    if (run === RUNS) {
      await game.page.evaluate(() => { window.benchFrames.recording = true; });
      await subject.play(game);
      const frames = await game.page.evaluate(() => window.benchFrames);
      result = { opens, frames, memory: { ...(await pageMemory(game.page)), ...(await processMemory(browser)) } };
    }
    await browser.close();
  }
  return result;
}

const gameServer = await serve(WEB_DIR);
const bareServer = await serve(import.meta.dirname);
try {
  const sizes = downloadSizes();
  console.log('download (build/web, gzip -9):');
  for (const row of sizes) console.log(`  ${row.name.padEnd(22)} ${(row.raw / 1024).toFixed(0).padStart(6)} KiB  ${(row.gzipped / 1024).toFixed(0).padStart(6)} KiB gzipped`);
  const total = sizes.reduce((sum, row) => sum + row.gzipped, 0);
  console.log(`  ${'all'.padEnd(22)} ${(sizes.reduce((sum, row) => sum + row.raw, 0) / MiB).toFixed(2).padStart(6)} MiB  ${(total / MiB).toFixed(2).padStart(6)} MiB gzipped (aim: 2 MB at most)`);

  const game = await measure({
    url: gameServer.url, query: 'autoplay=1&seed=1', ready: /^autoplay: the menu answers at frame \d+$/,
    play: (page) => page.waitFor(/^match 1: /, 300_000),
  });
  const bare = await measure({
    url: bareServer.url.replace(/\/$/, '/bare.html'), query: '', ready: /^bare: the first frame is shown$/,
    play: (page) => page.page.waitForTimeout(10_000),
  });
  const rows = [['', 'game', 'bare WebGL 2']];
  const both = (label, f) => rows.push([label, f(game), f(bare)]);
  both(`page open to the menu answering (median of ${RUNS})`, (r) => ms(median(r.opens)));
  both('frames recorded', (r) => String(r.frames.interval.length));
  both('frame to frame, median', (r) => ms(median(r.frames.interval)));
  both('frame to frame, 95th percentile', (r) => ms(quantile(r.frames.interval, 0.95)));
  both('frame to frame, worst', (r) => ms(Math.max(...r.frames.interval)));
  both('work per frame, median', (r) => ms(median(r.frames.work)));
  both('work per frame, 95th percentile', (r) => ms(quantile(r.frames.work, 0.95)));
  both('JS heap used', (r) => `${(r.memory.jsHeap / MiB).toFixed(1)} MiB`);
  both('wasm memory', (r) => `${(r.memory.wasm / MiB).toFixed(1)} MiB`);
  both('renderer processes, private', (r) => `${(r.memory.renderer / MiB).toFixed(0)} MiB`);
  both('GPU process, private', (r) => `${(r.memory.gpu / MiB).toFixed(0)} MiB`);
  console.log('\nthe bot\'s first match (game) and 10 s of clears (bare), 540 x 1170:');
  const width = Math.max(...rows.map((row) => row[0].length));
  for (const [label, a, b] of rows) console.log(`  ${label.padEnd(width)}  ${a.padStart(12)}  ${b.padStart(14)}`);
} finally {
  await gameServer.close();
  await bareServer.close();
}
