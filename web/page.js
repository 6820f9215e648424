// The page around the game: starts it with the query string as its flags, keeps its data folder in
// IndexedDB, and hands it what a phone gives (back button, motion, visibility, sound, full screen).
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const fullscreenButton = document.getElementById('fullscreen');
  const GRAVITY = 9.81;

  let stopped = false;
  function showMessage(title, text) {
    stopped = true;
    loading.hidden = true;
    fullscreenButton.hidden = true;
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  // The smallest module whose one function ends in a tail call (return_call 0): the game is built with
  // them, and a browser without them refuses the whole game with an error no player could read.
  const TAIL_CALL_PROBE = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // magic, version
    0x01, 0x04, 0x01, 0x60, 0x00, 0x00, //             types: () -> ()
    0x03, 0x02, 0x01, 0x00, //                         one function of type 0
    0x0a, 0x06, 0x01, 0x04, 0x00, 0x12, 0x00, 0x0b, // its body: return_call 0
  ]);

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || !WebAssembly.validate(TAIL_CALL_PROBE)) {
      return ['This browser cannot run Ringer',
        'Ringer needs WebAssembly tail calls: Chrome or Edge 112, Firefox 121, Safari 18.2 or later. ' +
        'Update the browser and open this page again.'];
    }
    const probe = document.createElement('canvas').getContext('webgl2');
    if (!probe) {
      return ['This browser cannot draw Ringer',
        'Ringer needs WebGL 2, which this browser lacks or has turned off. Turn on hardware acceleration ' +
        'in its settings, or open the page in a current Chrome, Firefox or Safari.'];
    }
    probe.getExtension('WEBGL_lose_context')?.loseContext();
    return null;
  }

  // ?play-level=1&seed=1 is --play-level 1 --seed 1; a key without a value is a switch (?cheats).
  // The game checks every flag itself and says what it expected.
  function gameArguments(search) {
    const args = ['--data-dir', '/data'];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!key) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // The canvas draws at the screen's own pixels; the game follows its size.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio), height = Math.round(canvas.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  function watchPixelRatio() {
    // A ratio change (zoom, another screen) fires no resize: listen for the next one each time.
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      fitCanvas();
      watchPixelRatio();
    }, { once: true });
  }

  // The bar shows the data's download while its size is known, otherwise how many of the runtime's
  // dependencies (the code, the data, the saved game) are still to come.
  let dependencies = 0, downloading = false;
  const fill = (share) => { loadingFill.style.width = `${Math.round(100 * share)}%`; };
  function setStatus(text) {
    if (!text) {
      loading.hidden = true;
      return;
    }
    const progress = /\(([\d.]+)\/([\d.]+)\)/.exec(text);
    if (progress && Number(progress[2]) > 0) {
      downloading = true;
      fill(Number(progress[1]) / Number(progress[2]));
    }
    loadingText.textContent = text.replace(/\s*\(.*\)\s*$/, '').replace(/\.\.\.$/, '') || 'Loading';
  }
  function monitorRunDependencies(left) {
    dependencies = Math.max(dependencies, left);
    if (!downloading && dependencies > 0) fill((dependencies - left) / dependencies);
  }

  // The save, preferences and logs live in IndexedDB; the game asks for a sync after each file it
  // writes, and asks again while one runs: one sync at a time, and one more after it when asked.
  function mountData(module) {
    const FS = module.FS;
    FS.mkdir('/data');
    FS.mount(FS.filesystems.IDBFS, {}, '/data');
    module.addRunDependency('ringer-data');
    FS.syncfs(true, (error) => {
      if (error) console.error(`ringer: the saved game could not be read from IndexedDB (${error}): this run starts afresh and keeps nothing`);
      module.removeRunDependency('ringer-data');
    });
    let syncing = false, asked = false;
    module.ringerSync = () => {
      if (syncing) {
        asked = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) console.error(`ringer: the saved game could not be written to IndexedDB (${error})`);
        if (asked) {
          asked = false;
          module.ringerSync();
        }
      });
    };
  }

  // The events from which a page may start sound or push history (a touch's end, a click, a key).
  const ACTIVATING_EVENTS = ['touchend', 'pointerup', 'mousedown', 'keydown'];

  // The browser's back is the phone's back button: one entry of ours stays on top of the history, so
  // back stays in the game. Pushed from a touch, as an entry pushed without one is skipped by back.
  function keepBackInPage(game) {
    const push = () => history.pushState({ ringer: true }, '');
    if (!history.state?.ringer) {
      const first = () => {
        for (const name of ACTIVATING_EVENTS) removeEventListener(name, first, true);
        if (!history.state?.ringer) push();
      };
      for (const name of ACTIVATING_EVENTS) addEventListener(name, first, true);
    }
    addEventListener('popstate', () => {
      game._ringer_back();
      push();
    });
  }

  function listenToMotion(game) {
    addEventListener('devicemotion', (event) => {
      const a = event.accelerationIncludingGravity;
      if (a && a.x !== null) game._ringer_motion(a.x / GRAVITY, a.y / GRAVITY, a.z / GRAVITY);
    });
  }

  // Sound may only start from a touch; iOS asks the player for motion there too.
  function unlockOnFirstTouch(game) {
    const askMotion = typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function';
    if (!askMotion) listenToMotion(game);
    let motionAsked = !askMotion;
    const unlock = () => {
      const audio = game.SDL2?.audioContext;
      if (audio && audio.state !== 'running') audio.resume().catch(() => {});
      if (!motionAsked) {
        motionAsked = true;
        DeviceMotionEvent.requestPermission().then((state) => {
          if (state === 'granted') listenToMotion(game);
        }, () => {});
      }
      // The game may open its audio after the first touch: keep listening until the sound plays.
      if (motionAsked && audio && audio.state === 'running') {
        for (const name of ACTIVATING_EVENTS) removeEventListener(name, unlock, true);
      }
    };
    for (const name of ACTIVATING_EVENTS) addEventListener(name, unlock, true);
  }

  // Where the browser cannot lock (a desktop, iOS), the game simply turns with the phone.
  function lockPortrait() {
    screen.orientation?.lock?.('portrait')?.catch(() => {});
  }

  function offerFullScreen() {
    const standalone = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (!document.fullscreenEnabled || standalone) return;
    const show = () => { fullscreenButton.hidden = stopped || Boolean(document.fullscreenElement); };
    fullscreenButton.addEventListener('click', () => {
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(lockPortrait, () => {});
    });
    // The game's own toggle (F11) enters full screen as well: it is locked to portrait the same way.
    document.addEventListener('fullscreenchange', () => {
      if (document.fullscreenElement) lockPortrait();
      show();
    });
    show();
  }

  function start() {
    const missing = missingFeature();
    if (missing) {
      showMessage(...missing);
      return;
    }
    fitCanvas();
    addEventListener('resize', fitCanvas);
    watchPixelRatio();
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    let lastError = '';
    const module = {
      arguments: gameArguments(location.search),
      canvas,
      print: (...text) => console.log(text.join(' ')),
      printErr: (...text) => {
        lastError = text.join(' ');
        console.error(lastError);
      },
      setStatus,
      monitorRunDependencies,
      locateFile: (path) => path,
      preRun: [mountData],
      // Every end of the game comes here, a bad flag's too (onExit does not while the page lives on).
      quit: (status, toThrow) => {
        if (status !== 0) showMessage('Ringer stopped', lastError || `The game ended with status ${status}.`);
        throw toThrow;
      },
      onAbort: (reason) => showMessage('Ringer stopped', String(reason ?? lastError)),
    };
    // The running game, for the browser's console and the tests.
    window.ringer = module;

    const script = document.createElement('script');
    script.src = 'ringer.js';
    script.onerror = () => showMessage('Ringer could not be loaded', 'ringer.js did not download: check the connection and open the page again.');
    script.onload = () => {
      Ringer(module).then((game) => {
        keepBackInPage(game);
        unlockOnFirstTouch(game);
        document.addEventListener('visibilitychange', () => game._ringer_visibility(document.hidden ? 1 : 0));
        offerFullScreen();
      }, (error) => showMessage('Ringer could not start', String(error)));
    };
    document.body.appendChild(script);

    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`ringer: no offline copy (${error.message})`));
    }
  }

  start();
})();
