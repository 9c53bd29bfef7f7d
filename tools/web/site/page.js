// The page around the game: its arguments from the address, a drawing size
// the phone can afford, the phone's own keys and services, and installation.
'use strict';
(function salvoPageSetup() {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');

  // A dense screen draws at most this many device pixels per CSS pixel, and
  // at most this many pixels in all: a 3x phone would otherwise draw
  // 2532x1170 every frame. `?scale=N` sets the ratio outright.
  const kMostScale = 2;
  const kMostPixels = 1.4e6;
  const deviceRatio = window.devicePixelRatio || 1;
  function renderScale() {
    if (query.has('scale')) return Math.max(0.25, Number(query.get('scale')) || 1);
    const area = Math.max(1, innerWidth * innerHeight);
    return Math.max(1, Math.min(deviceRatio, kMostScale, Math.sqrt(kMostPixels / area)));
  }
  // The game reads the ratio when it sizes its canvas; it gets the capped one.
  Object.defineProperty(window, 'devicePixelRatio', { get: renderScale, configurable: true });

  // ?bot=1 lets the program's bot play; other flags pass through as given
  // (?args=--scene%20GamePlay), for tests and for trying things.
  const args = ['--content', '/content'];
  if (query.get('bot') === '1') args.push('--bot');
  if (query.has('args')) args.push(...query.get('args').split(' ').filter(Boolean));

  let wakeLock = null;
  let wantAwake = false;
  async function applyWakeLock() {
    if (!('wakeLock' in navigator)) return;
    try {
      if (wantAwake && !wakeLock && document.visibilityState === 'visible') {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      } else if (!wantAwake && wakeLock) {
        await wakeLock.release();
      }
    } catch (error) {
      console.warn('salvo: no screen wake lock:', error.message);
    }
  }
  // A hidden page loses its lock; it asks again when shown.
  document.addEventListener('visibilitychange', applyWakeLock);

  window.salvoPage = {
    started: false,
    finished: false,
    lines: [],
    keepAwake(awake) { wantAwake = awake; applyWakeLock(); },
    vibrate(ms) { if (navigator.vibrate) navigator.vibrate(ms); },
    ended() { this.finished = true; },
  };

  // Android's back key (and a browser's back gesture) arrives as history
  // navigation: it is the game's Escape key, and the page stays.
  history.pushState({ salvo: true }, '');
  addEventListener('popstate', () => {
    history.pushState({ salvo: true }, '');
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    }
  });

  // Browsers start Web Audio suspended until the player touches the page:
  // the game's audio contexts resume at the first touch, click or key.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    window.AudioContext = window.webkitAudioContext = class extends NativeAudioContext {
      constructor(...args) { super(...args); audioContexts.push(this); }
    };
  }
  const resumeAudio = () => audioContexts.forEach((context) => context.state === 'suspended' && context.resume());
  for (const type of ['touchend', 'pointerup', 'keydown']) addEventListener(type, resumeAudio, { capture: true });

  window.Module = {
    canvas,
    arguments: args,
    print(line) { window.salvoPage.lines.push(line); console.log(line); },
    printErr(line) { console.warn(line); },
    onRuntimeInitialized() {
      window.salvoPage.started = true;
      document.getElementById('loading').style.display = 'none';
    },
    setStatus(text) { if (text) document.getElementById('loading').textContent = text; },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && query.get('sw') !== '0') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('salvo: no offline start:', error.message));
  }
})();
