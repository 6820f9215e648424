// The browser build in Debian's Chromium, as a 540 x 1170 phone with touch: what a player does and
// sees, read from the game's console lines. RINGER_WEB_DIR names the build (default build/web).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { PHONE, ROOT, comparePngs, launchChromium, newPhone, openGame, serve, swipe } from './harness.mjs';

const WEB_DIR = process.env.RINGER_WEB_DIR || join(ROOT, 'build', 'web');
const DESKTOP_GAME = join(ROOT, 'build', 'release', 'bin', 'ringer');
// SwiftShader draws a frame in tens of milliseconds: a match in real time takes about a minute.
const MATCH_MS = 240_000;
const START_MS = 60_000;

let server, browser;
before(async () => {
  assert.ok(existsSync(join(WEB_DIR, 'ringer.js')), `${WEB_DIR}/ringer.js is missing: build it with scripts/web`);
  server = await serve(WEB_DIR);
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe('a browser that cannot run the game', () => {
  const cases = [
    ['without WebGL 2', () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    }, /WebGL 2/],
    ['without wasm tail calls', () => { WebAssembly.validate = () => false; }, /tail calls/],
  ];
  for (const [name, takeAway, says] of cases) {
    test(`${name}, the page says what is missing instead of loading the game`, async () => {
      const context = await newPhone(browser);
      await context.addInitScript(takeAway);
      const requested = [];
      context.on('request', (request) => requested.push(new URL(request.url()).pathname));
      const { page } = await openGame(context, server.url);
      const message = page.locator('#message');
      await message.waitFor({ state: 'visible', timeout: 10_000 });
      assert.match(await message.innerText(), says);
      assert.ok(!requested.includes('/ringer.wasm'), `the game was downloaded anyway: ${requested.join(', ')}`);
      await context.close();
    });
  }
});

test('a flag the game refuses is shown in the page as the game says it', async () => {
  const context = await newPhone(browser);
  const { page } = await openGame(context, server.url, 'frames=ten');
  const message = page.locator('#message');
  await message.waitFor({ state: 'visible', timeout: START_MS });
  assert.match(await message.innerText(), /ringer: --frames: expected a number of frames from 1 to \d+, got "ten"/);
  assert.ok(await page.locator('#fullscreen').isHidden());
  await context.close();
});

describe('a phone playing level 1', () => {
  let context, game;
  before(async () => {
    context = await newPhone(browser);
    game = await openGame(context, server.url, 'play-level=1&seed=1&verbose');
    await game.waitFor(/^Level 1 against /, START_MS);
  });
  after(() => context.close());

  test('the canvas fills the window at the screen\'s pixels, and the query string is the flags', async () => {
    const sizes = await game.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { drawn: [canvas.width, canvas.height], shown: [canvas.clientWidth, canvas.clientHeight], args: ringer.arguments };
    });
    assert.deepEqual(sizes.shown, [PHONE.width, PHONE.height]);
    assert.deepEqual(sizes.drawn, [PHONE.width, PHONE.height]);
    assert.deepEqual(sizes.args, ['--data-dir', '/data', '--play-level', '1', '--seed', '1', '--verbose']);
  });

  test('a swipe up throws the first bag, and the console says where it landed', async (t) => {
    const mark = game.lines.length;
    // The bag is ready once the level's opening has played (SwiftShader draws it at a few frames a
    // second): until then a swipe is not heard.
    const until = Date.now() + 180_000;
    let line;
    while (!line && Date.now() < until) {
      await swipe(game.page, PHONE.width / 2, PHONE.height * 0.85, PHONE.width / 2, PHONE.height * 0.45);
      // A swipe after the throw is not heard either, until the next bag.
      line = await game.waitFor(/^Player bag 1 scores \d$/, 4_000, mark).catch(() => null);
    }
    assert.ok(line, `no throw was heard; the console said:\n  ${game.lines.slice(mark).join('\n  ')}`);
    t.diagnostic(line);
  });

  test('back, device motion and the page being hidden reach the game; back stays in the page', async () => {
    // The page's own history entry comes with the player's first touch or key.
    await game.page.keyboard.press('Shift');
    const seen = await game.page.evaluate(async () => {
      const calls = [];
      const names = ['_ringer_back', '_ringer_motion', '_ringer_visibility'];
      // Emscripten's export puts the module's own function in its place at the first call: the
      // recording stays in front of whatever it puts there.
      const kept = names.map((name) => ringer[name]);
      names.forEach((name, i) => Object.defineProperty(ringer, name, {
        configurable: true,
        get: () => (...args) => { calls.push([name, ...args]); return kept[i](...args); },
        set: (f) => { kept[i] = f; },
      }));
      const popped = new Promise((done) => addEventListener('popstate', () => setTimeout(done, 0), { once: true }));
      history.back();
      await popped;
      dispatchEvent(new DeviceMotionEvent('devicemotion', { accelerationIncludingGravity: { x: 0, y: -9.81, z: 19.62 } }));
      for (const hidden of [true, false]) {
        Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }
      delete document.hidden;
      names.forEach((name, i) => Object.defineProperty(ringer, name, { value: kept[i], writable: true, configurable: true }));
      return { calls, ours: history.state?.ringer === true, at: location.pathname };
    });
    const rounded = seen.calls.map(([name, ...args]) => [name, ...args.map((v) => Math.round(v * 1000) / 1000)]);
    assert.deepEqual(rounded, [['_ringer_back'], ['_ringer_motion', 0, -1, 2], ['_ringer_visibility', 1], ['_ringer_visibility', 0]]);
    assert.ok(seen.ours, 'back left the page\'s own history entry');
    assert.equal(seen.at, '/index.html');
  });

  test('the game\'s asks for a sync are served one at a time, and the last ask by a sync that starts after it', async () => {
    const syncs = await game.page.evaluate(async () => {
      const FS = ringer.FS, syncfs = FS.syncfs;
      let started = 0, afterAsks = 0, running = 0, most = 0, asking = true;
      const idle = new Promise((done) => {
        FS.syncfs = (populate, callback) => {
          ++started;
          if (!asking) ++afterAsks;
          most = Math.max(most, ++running);
          syncfs.call(FS, populate, (error) => {
            --running;
            callback(error);
            if (!running) setTimeout(() => running || done(), 200);
          });
        };
      });
      for (let i = 0; i < 5; ++i) ringer.ringerSync();
      asking = false;
      await idle;
      FS.syncfs = syncfs;
      return { started, afterAsks, most };
    });
    // One may have been running already (the page was just hidden, and the game saved).
    assert.ok(syncs.started <= 2, `${syncs.started} syncs for five asks`);
    assert.equal(syncs.afterAsks, 1);
    assert.equal(syncs.most, 1);
  });
});

describe('the bot and the saved game', () => {
  let context, game;
  before(async () => {
    context = await newPhone(browser);
    game = await openGame(context, server.url, 'autoplay=1&seed=1');
  });
  after(() => context.close());

  test('the bot plays a match through the real screens', async () => {
    await game.waitFor(/^autoplay: the menu answers at frame \d+$/, START_MS);
    await game.waitFor(/^match 1: LEVEL 1, \d+ - \d+, (won|lost), coins \d+$/, MATCH_MS);
    await game.waitFor(/^autoplay: 1 matches, /, START_MS);
  });

  test('a reloaded page goes on from the saved progress', async () => {
    // The save's sync to IndexedDB is in flight as the game quits.
    await game.page.waitForTimeout(2_000);
    await game.reload();
    const line = await game.waitFor(/^match 1: /, MATCH_MS);
    assert.match(line, /^match 1: LEVEL 2, /, 'the second run did not start from the first run\'s level');
  });

  test('with the network gone, the page starts from its own copy', async () => {
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    try {
      await game.reload();
      await game.waitFor(/^autoplay: the menu answers at frame \d+$/, START_MS);
    } finally {
      await context.setOffline(false);
    }
  });
});

test('a new build reaches the player whole, at the start after the one that fetched it', async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'ringer-web-'));
  const ownServer = await serve(scratch);
  const context = await newPhone(browser);
  try {
    cpSync(WEB_DIR, scratch, { recursive: true });
    const game = await openGame(context, ownServer.url, 'autoplay=1');
    await game.waitFor(/^autoplay: the menu answers/, START_MS);
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const copies = () => game.page.evaluate(() => caches.keys());
    const first = await copies();
    appendFileSync(join(scratch, 'ringer.js'), '\nconsole.log("ringer.js: the new build");\n');
    await game.reload();
    await game.waitFor(/^autoplay: the menu answers/, START_MS);
    assert.ok(!game.lines.includes('ringer.js: the new build'), 'the start that fetched the new build ran it already');
    for (let i = 0; i < 100 && String(await copies()) === String(first); ++i) await game.page.waitForTimeout(100);
    await game.reload();
    await game.waitFor(/^ringer\.js: the new build$/, START_MS);
  } finally {
    await context.close();
    await ownServer.close();
    rmSync(scratch, { recursive: true, force: true });
  }
});

describe('beside the desktop game', { skip: !existsSync(DESKTOP_GAME) && `${DESKTOP_GAME} is not built` }, () => {
  let scratch;
  before(() => { scratch = mkdtempSync(join(tmpdir(), 'ringer-web-')); });
  after(() => rmSync(scratch, { recursive: true, force: true }));
  // The desktop game drawn offscreen at the phone's size, in a data folder of its own; its output.
  const desktop = (name, ...flags) => execFileSync(DESKTOP_GAME, [...flags, '--width', String(PHONE.width),
    '--height', String(PHONE.height), '--data-dir', join(scratch, name)],
  { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

  test('level 1 looks as on the desktop at the same frame', async (t) => {
    const frame = 300;
    const desktopShot = join(scratch, 'desktop.png');
    desktop('shot', '--play-level', '1', '--seed', '1', '--screenshot', desktopShot, '--at-frame', String(frame));
    const context = await newPhone(browser);
    const game = await openGame(context, server.url, `play-level=1&seed=1&screenshot=/tmp/level1.png&at-frame=${frame}`);
    await game.waitFor(/^Screenshot written to \/tmp\/level1\.png$/, START_MS);
    const browserShot = Buffer.from(await game.page.evaluate(() => Array.from(ringer.FS.readFile('/tmp/level1.png'))));
    const difference = await comparePngs(game.page, readFileSync(desktopShot), browserShot);
    await context.close();
    t.diagnostic(JSON.stringify(difference));
    assert.ok(!difference.sizes, `the pictures differ in size: ${difference.sizes}`);
    // Two drawn runs already differ a little: the clock is real, so the camera's glide is a little
    // further on in one than in the other.
    assert.ok(difference.offShare < 0.03 && difference.meanDifference < 2,
      `level 1 differs from the desktop's: ${(100 * difference.offShare).toFixed(2)}% of the pixels, mean ${difference.meanDifference.toFixed(2)}`);
  });

  test('the same swipes, frame by frame, land the bags where they land on the desktop', async (t) => {
    const script = 'wait 300\nswipe 0.5 0.15 0.5 0.55 2\nwait 500\nquit\n';
    const scriptFile = join(scratch, 'swipe.txt');
    writeFileSync(scriptFile, script);
    const bags = (lines) => lines.filter((line) => /^(Player|Opponent) bag 1 scores \d$/.test(line));
    // The desktop plays it headless, on a fixed 60 Hz clock, so how fast this machine draws cannot
    // move its opponent's throw past the script's end.
    const expected = bags(desktop('swipe', '--headless', '--play-level', '1', '--seed', '1', '--verbose', '--script', scriptFile).split('\n'));
    assert.equal(expected.length, 2, 'the desktop run did not throw both first bags');
    const context = await newPhone(browser);
    // The script goes into the page's saved data folder first, as the game reads files only there.
    const game = await openGame(context, server.url, 'frames=1');
    await game.page.waitForFunction(() => window.ringer?.calledRun);
    await game.page.evaluate((text) => new Promise((done, fail) => {
      ringer.FS.writeFile('/data/swipe.txt', text);
      ringer.FS.syncfs(false, (error) => (error ? fail(error) : done()));
    }), script);
    await game.page.goto(`${server.url}index.html?play-level=1&seed=1&verbose&script=/data/swipe.txt`);
    await game.waitFor(/^Opponent bag 1 scores \d$/, MATCH_MS, game.lines.length);
    await context.close();
    t.diagnostic(`desktop: ${expected.join(', ')}`);
    assert.deepEqual(bags(game.lines), expected);
  });
});
