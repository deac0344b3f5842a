// The page's half of the browser backend: it keeps the events the program has
// not taken yet, wakes the program when one arrives or its time is up, puts
// pictures on the canvas and does what only a page can do (full screen,
// downloads, sound). The program calls it through page_library.js; what each
// call means is written in platform/web/page_calls.h.
'use strict';

var Module = (function () {
  const EVENT = { keyDown: 1, keyUp: 2, typed: 3, focusLost: 4, screenshot: 5, resized: 6 };
  const FLAG = { repeat: 1, ctrl: 2, alt: 4, meta: 8 };
  // A held button of the touch pad repeats like a held key.
  const PAD_REPEAT_DELAY_MS = 400;
  const PAD_REPEAT_EVERY_MS = 50;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const typingField = document.getElementById('typing');
  const closingText = document.getElementById('closing-text');
  const screenKeys = document.getElementById('screen-keys');
  const againButton = document.getElementById('again');

  const queue = [];
  let sleeper = null;  // the program's wait: { wake, deadline, timer }
  let audio = null;

  // What a watcher (the browser tests, a person in the console) can read.
  const status = {
    firstPictureMs: null,  // performance.now() at the first picture
    lastPictureMs: null,   // and at the latest
    presents: 0,
    eventsQueued: 0,
    // Whether the program sleeps with the screen on the canvas as it is and
    // no event waiting; how often it went to sleep so, and how many events
    // had been queued by the last time.
    settled: false,
    settles: 0,
    settledAfterEvents: 0,
    screenshots: 0,
    beeps: 0,
    typing: false,
    screenKeys: '',  // the keys of the screen the touch controls offer
    ended: false,
    kept: null,      // whether the session is kept: 'kept', 'fresh', 'other page', 'no storage'
    keptWrites: 0,   // the files written into storage, and the time keeping took in all
    keepingMs: 0,
    notices: [],     // every line told to the player, in order
  };

  function push(event) {
    queue.push(event);
    status.eventsQueued++;
    wakeProgram();
  }

  function wakeProgram() {
    const s = sleeper;
    if (!s) return;
    sleeper = null;
    status.settled = false;
    clearTimeout(s.timer);
    s.wake();
  }

  // A hidden page is not woken by time: the program sleeps until it is shown
  // again, when a wait that ran out meanwhile ends at once.
  function armTimer() {
    if (!sleeper || sleeper.deadline === null || document.hidden) return;
    clearTimeout(sleeper.timer);
    sleeper.timer = setTimeout(wakeProgram, Math.max(0, sleeper.deadline - performance.now()));
  }

  function keyFlags(e) {
    return (e.repeat ? FLAG.repeat : 0) | (e.ctrlKey ? FLAG.ctrl : 0) | (e.altKey ? FLAG.alt : 0) |
           (e.metaKey ? FLAG.meta : 0);
  }

  // --- the program's calls ------------------------------------------------

  const page = {
    status,

    takeEvent() {
      return queue.shift() || null;
    },

    sleep(timeoutMillis, settled, wake) {
      keeper.keep();
      if (settled && queue.length === 0) {
        status.settled = true;
        status.settles++;
        status.settledAfterEvents = status.eventsQueued;
      }
      sleeper = { wake, deadline: timeoutMillis >= 0 ? performance.now() + timeoutMillis : null, timer: 0 };
      if (queue.length > 0) {
        wakeProgram();
        return;
      }
      armTimer();
    },

    shownSize() {
      return { width: shownBox.width, height: shownBox.height };
    },

    present(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      status.presents++;
      status.lastPictureMs = performance.now();
      if (status.firstPictureMs === null) status.firstPictureMs = status.lastPictureMs;
    },

    savePicture(rgb, width, height, fileName) {
      const picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      const pictureContext = picture.getContext('2d');
      const image = pictureContext.createImageData(width, height);
      for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
        image.data[j] = rgb[i];
        image.data[j + 1] = rgb[i + 1];
        image.data[j + 2] = rgb[i + 2];
        image.data[j + 3] = 255;
      }
      pictureContext.putImageData(image, 0, 0);
      picture.toBlob((blob) => {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        status.screenshots++;
      }, 'image/png');
    },

    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch(() => {});
      }
    },

    beep(hertz, millis) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      if (!audio) audio = new AudioContext();
      // A page may make sound only once the player has done something on it;
      // before that the context stays suspended and the beep is silent.
      if (audio.state === 'suspended') audio.resume().catch(() => {});
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = hertz;
      gain.gain.value = 0.08;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + millis / 1000);
      status.beeps++;
    },

    setTyping(typing) {
      status.typing = typing;
      showTypingField(typing);
    },

    setScreenKeys(keys) {
      status.screenKeys = keys;
      offerScreenKeys(keys);
    },

    offerRecording(read) {
      recording.read = read;
    },

    claimKeptSession(sessionFile, files) {
      return keeper.claim(sessionFile, files);
    },

    tellPlayer(text) {
      tell(text);
    },

    showClosingText(text) {
      keeper.keep();
      status.ended = true;
      closingText.textContent = text;
      closingText.hidden = false;
      showEnd();
      showSessionControls();
    },
  };

  // --- the canvas's size -------------------------------------------------
  // The canvas is shown in the largest 4:3 box of its parent's content box,
  // measured in the device's pixels so that the box is whole device pixels at
  // any devicePixelRatio. The program fills the canvas with the picture
  // enlarged by whole factors to at least that box, and the browser shrinks
  // it into the box once, smoothly (page.css), as the window does: so every
  // pixel of the game keeps its share of the screen wherever it stands. The
  // box is the page's to measure and the program's to fill: a new size wakes
  // the program to draw again.
  const shownBox = { width: 0, height: 0 };

  function showScreenIn(deviceWidth, deviceHeight) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.min(deviceWidth, Math.floor((deviceHeight * 4) / 3)));
    const height = Math.max(1, Math.min(deviceHeight, Math.round((width * 3) / 4)));
    canvas.style.width = `${width / ratio}px`;
    canvas.style.height = `${height / ratio}px`;
    if (width === shownBox.width && height === shownBox.height) return;
    shownBox.width = width;
    shownBox.height = height;
    push({ kind: EVENT.resized, flags: 0 });
  }

  // The parent's content box at the ratio, rounded down so that the box
  // never spills out of it. The device-pixel-content-box of a ResizeObserver
  // would be exact, but an emulated ratio (developer tools, test drivers)
  // does not reach it, where it reports CSS pixels.
  function measureScreenBox() {
    const parent = canvas.parentElement;
    const style = getComputedStyle(parent);
    const ratio = window.devicePixelRatio || 1;
    const rect = parent.getBoundingClientRect();
    const edges = (...sides) => sides.reduce((sum, side) => sum + (parseFloat(style[side]) || 0), 0);
    const width = rect.width - edges('paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth');
    const height = rect.height - edges('paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth');
    showScreenIn(Math.floor(width * ratio + 0.01), Math.floor(height * ratio + 0.01));
  }

  const screenBoxObserver = new ResizeObserver(measureScreenBox);
  screenBoxObserver.observe(canvas.parentElement);
  // A new devicePixelRatio (the page zoomed, the window moved to another
  // screen) changes the box in device pixels, not in CSS pixels.
  function watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      measureScreenBox();
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();

  // --- the page's events --------------------------------------------------

  // --- the keys the browser keeps -----------------------------------------

  // Function keys the game never reads; F12 is the page's screenshot.
  const BROWSER_FUNCTION_KEY = /^F([1-9]|1[01])$/;

  // The game has the keys pressed on its screen (or on no element at all);
  // of those the browser keeps Tab, to move the focus, and the function keys
  // it uses (F5 reloads, F11 goes full screen). A focused button or field
  // takes its keys as anywhere else.
  function keyIsTheGames(e) {
    if (e.target !== canvas && e.target !== document.body && e.target !== document.documentElement) return false;
    return e.code !== 'Tab' && !BROWSER_FUNCTION_KEY.test(e.code);
  }

  // Whether the focus goes by keys, which the game's screen then shows too.
  function noteFocusByKeys(e) {
    if (e.code === 'Tab') document.documentElement.classList.add('tabbing');
  }
  document.addEventListener('keydown', noteFocusByKeys, true);
  document.addEventListener('pointerdown', () => document.documentElement.classList.remove('tabbing'), true);

  function onKeyDown(e) {
    if (!keyIsTheGames(e)) return;
    // Ctrl and Cmd shortcuts stay the browser's (Ctrl+R reloads); every other
    // key is the game's and must not scroll the page.
    if (!e.ctrlKey && !e.metaKey) e.preventDefault();
    push({ kind: EVENT.keyDown, code: e.code, key: e.key, flags: keyFlags(e) });
  }

  function onKeyUp(e) {
    if (!keyIsTheGames(e)) return;
    push({ kind: EVENT.keyUp, code: e.code, key: e.key, flags: 0 });
  }

  document.addEventListener('keydown', onKeyDown);
  document.addEventListener('keyup', onKeyUp);
  window.addEventListener('blur', () => push({ kind: EVENT.focusLost, flags: 0 }));
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      push({ kind: EVENT.focusLost, flags: 0 });
      if (sleeper) clearTimeout(sleeper.timer);
    } else {
      // Shown again: the program goes on where it was, now.
      wakeProgram();
    }
  });

  function focusScreen() {
    canvas.focus({ preventScroll: true });
  }
  canvas.addEventListener('pointerdown', focusScreen);
  window.addEventListener('load', focusScreen);

  document.getElementById('fullscreen').addEventListener('click', (e) => {
    page.toggleFullscreen();
    e.currentTarget.blur();
    focusScreen();
  });
  document.getElementById('screenshot').addEventListener('click', (e) => {
    push({ kind: EVENT.screenshot, flags: 0 });
    e.currentTarget.blur();
    focusScreen();
  });

  // --- the touch pad -----------------------------------------------------

  // A button of the pad is a key held while it is touched, repeating as a
  // held key does.
  function holdAsKey(button) {
    let repeat = 0;
    const down = { kind: EVENT.keyDown, code: button.dataset.code, key: button.dataset.key };
    function release() {
      if (!repeat) return;
      clearTimeout(repeat);
      clearInterval(repeat);
      repeat = 0;
      push({ kind: EVENT.keyUp, code: down.code, key: down.key, flags: 0 });
    }
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      button.setPointerCapture(e.pointerId);
      // Held before the press goes: the program may take it at once and
      // change the screen, letting go of the screen's keys.
      release();
      repeat = setTimeout(() => {
        repeat = setInterval(() => push(Object.assign({ flags: FLAG.repeat }, down)), PAD_REPEAT_EVERY_MS);
      }, PAD_REPEAT_DELAY_MS);
      push(Object.assign({ flags: 0 }, down));
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
    return release;
  }
  document.querySelectorAll('#pad button').forEach(holdAsKey);

  // The keys the screen reads beyond the pad's, as buttons above it: a digit
  // or a letter each, named as the keyboard's key.
  // A key whose screen has gone lets go at once: its button goes away under
  // the finger, and no release would reach it.
  let screenKeyReleases = [];
  function offerScreenKeys(keys) {
    screenKeyReleases.forEach((release) => release());
    screenKeyReleases = [];
    screenKeys.replaceChildren(...[...keys].map((key) => {
      const button = document.createElement('button');
      const digit = key >= '0' && key <= '9';
      button.type = 'button';
      button.dataset.code = digit ? `Digit${key}` : `Key${key.toUpperCase()}`;
      button.dataset.key = key;
      button.textContent = key.toUpperCase();
      screenKeyReleases.push(holdAsKey(button));
      return button;
    }));
  }

  // --- the text field ----------------------------------------------------

  // What a touch screen's keyboard types goes to the game as text, once it is
  // committed: while a word is composed (an input method, a phone's
  // suggestions, a dead key) the field keeps it, and its end sends the word.
  // The field is emptied after each sending, so nothing goes twice whatever
  // order a browser fires the events in.
  let composing = false;
  function sendTyped() {
    if (typingField.value) push({ kind: EVENT.typed, key: typingField.value, flags: 0 });
    typingField.value = '';
  }
  typingField.addEventListener('compositionstart', () => {
    composing = true;
  });
  typingField.addEventListener('compositionend', () => {
    composing = false;
    sendTyped();
  });
  typingField.addEventListener('input', (e) => {
    if (composing || e.isComposing) return;
    sendTyped();
  });
  // Its Enter and Backspace go as those keys, unless they belong to a word
  // being composed.
  typingField.addEventListener('keydown', (e) => {
    if (e.isComposing || composing) return;
    if (e.key !== 'Enter' && e.key !== 'Backspace') return;
    e.preventDefault();
    push({ kind: EVENT.keyDown, code: e.key, key: e.key, flags: 0 });
    push({ kind: EVENT.keyUp, code: e.key, key: e.key, flags: 0 });
  });

  // While the game asks for text, a touch screen shows the field with its
  // keyboard; the page then fits into what the keyboard leaves visible.
  function showTypingField(typing) {
    typingField.hidden = !typing;
    document.body.classList.toggle('typing', typing);
    fitAboveKeyboard();
    if (!typing) {
      typingField.value = '';
      composing = false;
      if (document.activeElement === typingField) focusScreen();
    } else if (document.body.classList.contains('touch')) {
      typingField.focus({ preventScroll: true });
    }
  }

  function fitAboveKeyboard() {
    const visible = window.visualViewport;
    const root = document.documentElement.style;
    if (!visible || !status.typing || !document.body.classList.contains('touch')) {
      root.removeProperty('--visible-height');
      return;
    }
    root.setProperty('--visible-height', `${visible.height}px`);
    window.scrollTo(0, 0);
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', fitAboveKeyboard);
    window.visualViewport.addEventListener('scroll', fitAboveKeyboard);
  }

  // --- the end ------------------------------------------------------------

  // The closing screen stays; the pad goes, and the page offers a new game.
  function showEnd() {
    document.body.classList.add('ended');
    againButton.hidden = false;
    againButton.focus({ preventScroll: true });
  }
  againButton.addEventListener('click', () => window.location.reload());

  // --- the kept session ---------------------------------------------------
  // The program keeps its session in a folder of its own file system, as the
  // window keeps it in the player's state folder; the page mirrors that
  // folder into the site's localStorage at every wait of the program, so a
  // closed, reloaded, discarded or killed page has lost at most the key it
  // was taking. localStorage is written at once and is the browser's, not
  // the page's: it survives the page's renderer; IndexedDB (emscripten's
  // IDBFS) writes asynchronously, and a page that goes meanwhile loses the
  // write. The next page fills the folder
  // from storage again, and the program resumes from it by its own rules.
  // One page of the site at a time has the folder (a Web Lock held for the
  // page's life); any other plays a game that is not kept.
  const KEPT = { keep: 0, fresh: 1, otherPage: 2, noStorage: 3 };
  const STATE_KEY = 'marrowdeep/state/';  // + the name of a file of the folder
  const SLOT_KEY = 'marrowdeep/slot-';    // + the slot, + '.script' or '.saved'
  const FRESH_START = 'marrowdeep-new-game';  // in sessionStorage: the next start is a new game
  const LOCK = 'marrowdeep-kept-session';
  // A reloaded page may start before the page it replaces has let go of the
  // lock: it waits this long for it before it plays a game that is not kept.
  const LOCK_WAIT_MS = 1500;

  const storage = (() => {
    try {
      const store = window.localStorage;
      store.getItem(STATE_KEY);
      return store;
    } catch {
      return null;
    }
  })();

  // Held for as long as the page lives; without Web Locks (a plain-http page
  // on another machine) every page keeps the session.
  const lockHeld = !navigator.locks ? Promise.resolve(true) : new Promise((resolve) => {
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), LOCK_WAIT_MS);
    navigator.locks.request(LOCK, { signal: giveUp.signal }, () => {
      clearTimeout(timer);
      resolve(true);
      return new Promise(() => {});
    }).catch(() => resolve(false));
  });

  const keeper = {
    files: null,        // the folder's calls (page_library.js) while the page keeps it
    sessionFile: null,  // the session's name in it
    lockHeld: false,
    stored: new Map(),  // name -> the version of the file storage holds
    full: false,        // the last write did not fit

    claim(sessionFile, files) {
      let freshStart = false;
      try {
        freshStart = sessionStorage.getItem(FRESH_START) !== null;
        sessionStorage.removeItem(FRESH_START);
      } catch {
        // No session storage: nothing asked for a new game.
      }
      if (!this.lockHeld) return this.answer(KEPT.otherPage, 'other page');
      if (!storage) return this.answer(KEPT.noStorage, 'no storage');
      files.make();
      for (const key of storedKeys(STATE_KEY)) {
        const name = key.slice(STATE_KEY.length);
        if (name.includes('/')) continue;
        files.write(name, storage.getItem(key));
        this.stored.set(name, files.version(name));
      }
      this.files = files;
      this.sessionFile = sessionFile;
      return freshStart ? this.answer(KEPT.fresh, 'fresh') : this.answer(KEPT.keep, 'kept');
    },

    answer(code, what) {
      status.kept = what;
      showSessionControls();
      return code;
    },

    // Storage takes every file of the folder that changed since, and lets go
    // of every one that went.
    keep() {
      if (!this.files) return;
      const start = performance.now();
      this.mirror();
      status.keepingMs += performance.now() - start;
    },

    mirror() {
      const names = this.files.names();
      // New files first: a session put aside is in storage before the one
      // that replaces it is written over it, however full storage is.
      const known = (name) => (this.stored.has(name) ? 1 : 0);
      for (const name of [...names].sort((a, b) => known(a) - known(b))) {
        const version = this.files.version(name);
        if (this.stored.get(name) === version) continue;
        if (!store(STATE_KEY + name, this.files.read(name))) return;
        this.stored.set(name, version);
        status.keptWrites++;
      }
      for (const name of [...this.stored.keys()]) {
        if (names.includes(name)) continue;
        storage.removeItem(STATE_KEY + name);
        this.stored.delete(name);
      }
    },

    // The text becomes the kept session, and the page starts again from it.
    // Nothing is kept from here on: the page is going.
    resumeFrom(text) {
      if (!this.files) return;
      const key = STATE_KEY + this.sessionFile;
      this.files = null;
      if (store(key, text)) window.location.reload();
    },
  };
  lockHeld.then((held) => {
    keeper.lockHeld = held;
  });
  // The program starts only once the page knows whether it has the lock
  // (loader.js waits for this).
  const ready = lockHeld.then(() => {});

  function storedKeys(prefix) {
    const keys = [];
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (key.startsWith(prefix)) keys.push(key);
    }
    return keys;
  }

  // Writes one item; a full storage is told once, and the game plays on
  // without being kept further until there is room again.
  function store(key, text) {
    try {
      storage.setItem(key, text);
      keeper.full = false;
      return true;
    } catch (error) {
      if (!keeper.full) {
        tell('The browser\'s storage for this site is full: the game is not kept from here on. ' +
             'Free some in the browser\'s site settings.');
        console.warn(`localStorage: ${error.message}`);
      }
      keeper.full = true;
      return false;
    }
  }

  // --- lines for the player ----------------------------------------------

  const notice = document.getElementById('notice');
  const NOTICE_MS = 12000;
  let noticeTimer = 0;

  function tell(text) {
    status.notices.push(text);
    console.info(text);
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
    }, NOTICE_MS);
  }
  notice.addEventListener('click', () => {
    notice.hidden = true;
  });

  // --- new game, save and load -------------------------------------------

  const gameButton = document.getElementById('game');
  const gameMenu = document.getElementById('game-menu');
  const slotButtons = [...document.querySelectorAll('#slots button')];
  const saveButton = document.getElementById('save');
  const loadButton = document.getElementById('load');
  const slotNote = document.getElementById('slot-note');
  let slot = 1;

  const slotText = (n) => (storage ? storage.getItem(`${SLOT_KEY}${n}.script`) : null);
  const slotSaved = (n) => (storage ? storage.getItem(`${SLOT_KEY}${n}.saved`) : null);

  function showSessionControls() {
    for (const button of slotButtons) button.setAttribute('aria-checked', String(Number(button.dataset.slot) === slot));
    const saved = slotSaved(slot);
    slotNote.textContent = !storage ? 'The browser gives this page no storage.'
      : saved ? `Slot ${slot}: saved ${new Date(saved).toLocaleString()}` : `Slot ${slot}: empty`;
    saveButton.disabled = !storage || status.ended;
    // Only the page that keeps the session can make a slot its session.
    loadButton.disabled = !keeper.files || slotText(slot) === null;
  }

  function closeGameMenu() {
    gameMenu.hidden = true;
    gameButton.setAttribute('aria-expanded', 'false');
    focusScreen();
  }

  gameButton.addEventListener('click', () => {
    if (!gameMenu.hidden) {
      closeGameMenu();
      return;
    }
    showSessionControls();
    // Just above the Game button, however tall the bar has grown (a phone's
    // narrow legend makes it several lines high), so that no button of the
    // bar is hidden under it.
    gameMenu.style.bottom = `${Math.max(0, window.innerHeight - gameButton.getBoundingClientRect().top) + 4}px`;
    gameMenu.hidden = false;
    gameButton.setAttribute('aria-expanded', 'true');
  });
  gameMenu.addEventListener('keydown', (e) => {
    if (e.code === 'Escape') closeGameMenu();
  });
  // A touch screen has no Escape: a tap anywhere else closes the panel.
  document.addEventListener('pointerdown', (e) => {
    if (!gameMenu.hidden && !gameMenu.contains(e.target) && !gameButton.contains(e.target)) closeGameMenu();
  });
  for (const button of slotButtons) {
    button.addEventListener('click', () => {
      slot = Number(button.dataset.slot);
      showSessionControls();
    });
  }

  document.getElementById('new-game').addEventListener('click', () => {
    try {
      sessionStorage.setItem(FRESH_START, '1');
    } catch {
      // Without session storage the page starts anew and resumes.
    }
    window.location.reload();
  });

  // A slot holds the session's recording so far: the program resumes from it
  // as from the kept session, to the very screen it was saved at.
  saveButton.addEventListener('click', () => {
    const text = window.marrowdeep.recording();
    if (text === null || status.ended) return;
    if (store(`${SLOT_KEY}${slot}.script`, text) && store(`${SLOT_KEY}${slot}.saved`, new Date().toISOString())) {
      tell(`Saved in slot ${slot}.`);
    }
    closeGameMenu();
  });

  loadButton.addEventListener('click', () => {
    const text = slotText(slot);
    if (text !== null) keeper.resumeFrom(text);
  });

  // --- the recording ------------------------------------------------------

  // The session as `--record` writes it, for whoever asks (a test, a person
  // in the console): window.marrowdeep.recording() gives its text.
  const recording = { read: null };
  window.marrowdeep = {
    recording: () => (recording.read ? recording.read() : null),
  };

  function noteTouch() {
    document.body.classList.add('touch');
  }
  if (window.matchMedia('(pointer: coarse)').matches) noteTouch();
  window.addEventListener('touchstart', noteTouch, { once: true, passive: true });

  return {
    page,
    pageReady: ready,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
