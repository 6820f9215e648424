// What the browser tests and the browser benchmark share: a server for build/web on a free localhost
// port, Debian's Chromium through playwright-core, and a phone-sized page whose console is read line
// by line as the game prints it.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

export const ROOT = resolve(import.meta.dirname, '..', '..');
export const PHONE = { width: 540, height: 1170 };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png', '.css': 'text/css; charset=utf-8',
};

// Serves ROOT on 127.0.0.1 at a port the system picks, with Last-Modified so that the service worker
// can tell builds apart. Resolves to { url, bytesSent(), close() }.
export function serve(root) {
  const dir = resolve(root);
  let sent = 0;
  const server = createServer((request, response) => {
    let file = '';
    try {
      file = normalize(join(dir, decodeURIComponent(new URL(request.url, 'http://localhost').pathname)));
    } catch { /* a path that is not one is not found */ }
    if (file !== dir && !file.startsWith(dir + sep)) file = '';
    else if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!file || !existsSync(file)) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      return;
    }
    const stat = statSync(file);
    response.writeHead(200, {
      'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
      'content-length': stat.size,
      'last-modified': stat.mtime.toUTCString(),
      'cache-control': 'no-cache',
    });
    sent += stat.size;
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      done({
        url: `http://127.0.0.1:${server.address().port}/`,
        bytesSent: () => sent,
        close: () => new Promise((closed) => { server.closeAllConnections(); server.close(closed); }),
      });
    });
  });
}

// Debian's Chromium from PATH, headless, drawing WebGL 2 with SwiftShader where there is no GPU. The
// switches keep it from calling home, which a closed network answers with a refusal per call.
export async function launchChromium() {
  let executablePath;
  try {
    executablePath = execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not on PATH (Debian: apt-get install chromium)');
  }
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath, headless: true, args });
}

// A 540 x 1170 phone with touch, at one device pixel per CSS pixel so that its canvas is the desktop's
// window size.
export function newPhone(browser, options = {}) {
  return browser.newContext({ viewport: PHONE, screen: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true, ...options });
}

// Opens the game with QUERY in a page of CONTEXT and collects its console. waitFor(pattern, ms)
// resolves to the first line (from the start of the page, or after `from`) that matches.
export async function openGame(context, baseUrl, query = '') {
  const page = await context.newPage();
  const lines = [];
  const waiters = new Set();
  page.on('console', (message) => {
    const line = message.text();
    lines.push(line);
    for (const waiter of waiters) waiter.check();
  });
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const game = {
    page,
    lines,
    waitFor(pattern, ms, from = 0) {
      return new Promise((done, fail) => {
        const waiter = {
          check() {
            const index = lines.findIndex((line, i) => i >= from && pattern.test(line));
            if (index < 0) return;
            waiters.delete(waiter);
            clearTimeout(waiter.timer);
            done(lines[index]);
          },
          timer: setTimeout(() => {
            waiters.delete(waiter);
            fail(new Error(`no console line matched ${pattern} within ${ms / 1000} s; the console said:\n  ` +
              lines.slice(-40).join('\n  ')));
          }, ms),
        };
        waiters.add(waiter);
        waiter.check();
      });
    },
    async reload() {
      lines.length = 0;
      await page.reload();
    },
  };
  await page.goto(baseUrl + (query ? `index.html?${query}` : ''));
  return game;
}

// A swipe of one finger through CDP's touch events, as a phone's screen reports it: from (x1, y1) to
// (x2, y2) in CSS pixels, one step a frame. Few steps: the game refuses a swipe slower than a second
// and a half, and SwiftShader may draw only a few frames a second.
export async function swipe(page, x1, y1, x2, y2, steps = 2) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  const nextFrame = () => page.evaluate(() => new Promise(requestAnimationFrame));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x1, y1) });
  for (let i = 1; i <= steps; ++i) {
    await nextFrame();
    const t = i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t) });
  }
  await nextFrame();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// How far two PNGs of the same size differ, decoded by the page's own image decoder: the share of
// pixels whose largest channel difference exceeds `threshold`, and the mean channel difference.
export function comparePngs(page, a, b, threshold = 24) {
  return page.evaluate(async ([a64, b64, threshold]) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = await Promise.all([decode(a64), decode(b64)]);
    if (x.width !== y.width || x.height !== y.height) return { sizes: [`${x.width}x${x.height}`, `${y.width}x${y.height}`] };
    let off = 0, total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        total += d;
        most = Math.max(most, d);
      }
      if (most > threshold) ++off;
    }
    const pixels = x.width * x.height;
    return { offShare: off / pixels, meanDifference: total / (3 * pixels) };
  }, [Buffer.from(a).toString('base64'), Buffer.from(b).toString('base64'), threshold]);
}
