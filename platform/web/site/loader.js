// The page's loading: it fetches the program and the packaged content with
// the progress shown on the page, checks every file against the size and
// SHA-256 its build wrote into index.html (#build), and only then hands the
// bytes to emscripten's scripts, which it adds to the page. A file that is
// missing, cut short or damaged, a page older than the files on the server,
// and a browser without WebAssembly end in a message on the page saying
// what to do. Once the game runs, a service worker keeps this build for
// playing offline.
'use strict';

var marrowdeepLoader = (function () {
  const build = JSON.parse(document.getElementById('build').textContent);
  const downloads = [build.wasm, build.content, build.program, build.contentLoader];
  const total = downloads.reduce((sum, file) => sum + file.size, 0);
  const received = new Map();

  // What a watcher (the browser tests, a person in the console) can read.
  const status = { version: build.version, phase: 'loading', received: 0, total, failure: null, firstPaintMs: null };

  class LoadFailure extends Error {}

  const dom = () => ({
    box: document.getElementById('loading'),
    bar: document.getElementById('loading-bar'),
    text: document.getElementById('loading-text'),
    alert: document.getElementById('load-failure'),
  });

  function showProgress() {
    status.received = [...received.values()].reduce((sum, n) => sum + n, 0);
    const { bar, text } = dom();
    if (!bar || status.phase !== 'loading') return;
    bar.max = total;
    bar.value = status.received;
    const kilobytes = (n) => Math.round(n / 1024).toLocaleString('en');
    text.textContent = `Loading the game: ${kilobytes(status.received)} of ${kilobytes(total)} KB`;
  }

  function fail(message) {
    status.phase = 'failed';
    status.failure = message;
    const { box, alert } = dom();
    if (box) box.hidden = true;
    alert.textContent = message;
    alert.hidden = false;
  }

  const RELOAD_LATER = 'Reload the page in a minute; if this stays, whoever hosts the game should copy the whole ' +
    'built folder (make web) to the server again.';

  // A file the server no longer has usually means this page is older than
  // the build on the server: build.json tells.
  async function missing(file, why) {
    try {
      const current = await (await fetch('build.json', { cache: 'no-store' })).json();
      if (current.version !== build.version) {
        return `This page is out of date: a newer version of the game has been published. Reload the page to play it.`;
      }
    } catch {
      // No description either: the message below says enough.
    }
    return `The game's file ${file.name} could not be loaded (${why}). ${RELOAD_LATER}`;
  }

  async function download(file) {
    let response;
    try {
      response = await fetch(file.name);
    } catch {
      throw new LoadFailure(await missing(file, navigator.onLine === false ? 'this device is offline' : 'no answer from the server'));
    }
    if (!response.ok) throw new LoadFailure(await missing(file, `the server answered ${response.status}`));
    const chunks = [];
    let length = 0;
    const reader = response.body.getReader();
    for (;;) {
      let part;
      try {
        part = await reader.read();
      } catch {
        throw new LoadFailure(`The download of ${file.name} broke off after ${length} bytes. Check the connection and reload the page.`);
      }
      if (part.done) break;
      chunks.push(part.value);
      length += part.value.length;
      received.set(file.name, Math.min(length, file.size));
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    if (length !== file.size) {
      throw new LoadFailure(`The game's file ${file.name} came ${length < file.size ? 'cut short' : 'too long'}: ` +
        `${length} bytes instead of ${file.size}. ${RELOAD_LATER}`);
    }
    if ((await sha256Hex(bytes)) !== file.sha256) {
      throw new LoadFailure(`The game's file ${file.name} is damaged: its bytes are not those of this build. ${RELOAD_LATER}`);
    }
    return bytes;
  }

  async function sha256Hex(bytes) {
    // crypto.subtle exists only on secure pages (https, localhost); a plain
    // http address on a local network gets the same sum from sha256.js.
    const digest = window.crypto && crypto.subtle ? new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))
                                                  : marrowdeepSha256(bytes);
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  function addScript(text, name) {
    const script = document.createElement('script');
    script.textContent = `${text}\n//# sourceURL=${name}`;
    document.body.appendChild(script);
  }

  function domReady() {
    return document.readyState === 'loading'
      ? new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, { once: true }))
      : Promise.resolve();
  }

  // The first paint is the page's own: note when it came, for the figures.
  if (window.PerformanceObserver) {
    try {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          if (entry.name === 'first-paint' && status.firstPaintMs === null) status.firstPaintMs = entry.startTime;
        }
      }).observe({ type: 'paint', buffered: true });
    } catch {
      // Paint timing is not everywhere; the figure is then missing.
    }
  }

  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      await domReady();
      fail('This browser cannot run the game: it needs WebAssembly, which is missing or turned off here. ' +
           'Play it in a current Firefox, Chromium, Edge or Safari, or allow WebAssembly in this browser\'s settings.');
      return;
    }
    // The downloads begin while the rest of the page is still being read.
    const files = Promise.all(downloads.map(download));
    files.catch(() => {});
    await domReady();
    showProgress();
    let wasm, data, glue, contentLoader;
    try {
      [wasm, data, glue, contentLoader] = await files;
    } catch (error) {
      if (!(error instanceof LoadFailure)) throw error;
      fail(error.message);
      return;
    }
    // page.js made Module; emscripten's scripts take their bytes from it,
    // once the page is ready for the program (it knows whether it keeps the
    // session).
    await Module.pageReady;
    Module.wasmBinary = wasm;
    Module.getPreloadedPackage = (name) => (name === build.content.name ? data.buffer : null);
    Module.onAbort = (what) => fail(`The game could not start in this browser (${what}). Reload the page; ` +
                                    'if this stays, try a current Firefox or Chromium.');
    const previousRun = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = () => {
      status.phase = 'running';
      dom().box.hidden = true;
      if (previousRun) previousRun();
      keepForOffline();
    };
    const text = new TextDecoder();
    addScript(text.decode(contentLoader), build.contentLoader.name);
    addScript(text.decode(glue), build.program.name);
  }

  // After the first start, a service worker keeps this build for playing
  // offline, and fetches a newer one when it is published, for the next
  // start: it never replaces the game under a player.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service-worker.js').then(
      () => { status.offlineReady = navigator.serviceWorker.ready.then(() => true); },
      (error) => console.warn(`No offline play: ${error.message}`));
  }

  start().catch((error) => fail(`The game could not be loaded (${error.message}). Reload the page.`));
  return { status, build };
})();
