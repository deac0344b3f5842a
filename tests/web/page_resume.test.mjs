// The page keeps its session in the site's storage and resumes it: past a
// battle, left inside the next screen by a reload and by a closed page, it
// comes back to the very picture and state, and its whole recording, the
// breaks included, replays to where it ended; a killed page keeps it too.
// A stored session that was edited, or that ends before it is back, is
// refused with a message and kept aside; New game, and save and load by
// touch alone on a phone; a second page of the site plays unkept.
//
// Environment: as browser_story.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import {
  assertSamePicture, canvasPixels, openPage, pageRecording, pageStatus, replayRecording, routes, settledScreen,
  TO_THE_CAVES, PHONE, STEPS_BEFORE_GIVING_UP,
} from './page_screen.mjs';
import { serveFolder } from './static_server.mjs';

const SESSION_KEY = 'marrowdeep/state/session.script';
const ASIDE_KEY = /^marrowdeep\/state\/session-kept-.*\.script$/;
const BROWSER_KEYS = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight' };

let server;
let browser;
let work;

before(async () => {
  assert.ok(process.env.MARROWDEEP_REPLAY && process.env.MARROWDEEP_DATA && process.env.MARROWDEEP_SITE,
    'MARROWDEEP_REPLAY, _DATA and _SITE must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-resume-'));
  server = await serveFolder(process.env.MARROWDEEP_SITE);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// A page of the game in `context`, started and settled.
async function startPage(context, options = {}) {
  const opened = await openPage(browser, { context, ...options });
  await opened.page.goto(server.url);
  await settledScreen(opened.page);
  return opened;
}

// What the page shows and is: its canvas, and the state its recording
// replays to.
async function screenAndState(page) {
  await settledScreen(page);
  const text = await pageRecording(page);
  return { canvas: await canvasPixels(page), state: replayRecording(work, text).state, text };
}

function assertSameCanvas(actual, expected, what) {
  assert.deepEqual([actual.width, actual.height], [expected.width, expected.height], `${what}: the canvas's size`);
  assert.ok(actual.rgba.equals(expected.rgba), `${what}: the picture is not the one that was left`);
}

// The page came back to `left`: the same pixels, the same state field for
// field, a line saying so, and a recording that begins with all of the
// session before (up to its last check).
async function assertResumed(page, left, what) {
  const now = await screenAndState(page);
  assertSameCanvas(now.canvas, left.canvas, what);
  assert.deepEqual(now.state, left.state, `${what}: the state`);
  const status = await pageStatus(page);
  assert.equal(status.kept, 'kept');
  assert.match(status.notices.join('\n'), /resumed where you left off/, `${what}: no line says so`);
  const checked = left.text.slice(0, left.text.lastIndexOf('\n# check ') + 1);
  const lastCheck = left.text.slice(checked.length).split('\n')[0];
  assert.ok(now.text.startsWith(checked + lastCheck), `${what}: the recording does not hold the session before`);
  return now;
}

const storedKeys = (page) => page.evaluate(() => Object.keys(localStorage).sort());

test('left in a battle by a reload and on the status screen by a closed page, the session resumes exactly', async (t) => {
  const context = await browser.createBrowserContext();
  try {
    let { page, errors } = await startPage(context);
    assert.equal((await pageStatus(page)).kept, 'kept');
    const press = async (key) => {
      await page.keyboard.press(BROWSER_KEYS[key] || key);
      return screenAndState(page);
    };
    await press('Space');
    await press('Enter');
    await page.keyboard.type('Kay');
    let now = await press('Enter');
    assert.equal(now.state.PlayerState.Name, 'Kay');

    const [outOfTown, toTheGap, toTheCaves, inTheCaves] = routes(work, 'Kay', TO_THE_CAVES);
    for (const key of [...outOfTown, ...toTheGap, ...toTheCaves]) await page.keyboard.press(BROWSER_KEYS[key]);
    now = await screenAndState(page);
    assert.equal(now.state.AreaId, 4, 'not in the gold caves');
    const back = { up: 'down', down: 'up', left: 'right', right: 'left' };
    const tour = [...inTheCaves, ...[...inTheCaves].reverse().map((key) => back[key])];
    const innermost = (state) => state.waiting.at(-1);
    // Until the second battle: the first is fought to its end.
    for (let steps = 0, battles = 0; ; ) {
      assert.ok(steps < STEPS_BEFORE_GIVING_UP, `no battle in ${steps} steps`);
      now = await press(tour[steps++ % tour.length]);
      if (innermost(now.state) !== 'RunBattle') continue;
      if (++battles === 2) break;
      for (let rounds = 0; now.state.waiting.includes('RunBattle'); ++rounds) {
        assert.ok(rounds < 50, 'the battle does not end');
        now = await press(innermost(now.state) === 'RunBattle' ? '1' : 'Space');
      }
    }
    assert.ok(now.state.PlayerState.Exp > 1, 'the first battle was not won');

    // A reload inside the second battle.
    await page.reload();
    now = await assertResumed(page, now, 'reloaded in a battle');
    for (let rounds = 0; now.state.waiting.includes('RunBattle'); ++rounds) {
      assert.ok(rounds < 50, 'the battle does not end');
      now = await press(innermost(now.state) === 'RunBattle' ? '1' : 'Space');
    }

    // The page closed on the status screen, and a new one opened.
    now = await press('Escape');
    assert.equal(innermost(now.state), 'StatusScreen');
    assert.deepEqual(errors, []);
    await page.close();
    ({ page, errors } = await startPage(context));
    now = await assertResumed(page, now, 'a new page after a closed one');

    // Played on to the end: the whole recording replays to its own checks
    // of the end and to the closing screen, and nothing is left to resume.
    await press('ArrowUp');
    now = await press('Enter');
    assert.equal(now.state.ended, true);
    assert.equal((now.text.match(/^# .*went on/gm) || []).length, 2, 'the two breaks are not in the recording');
    assert.match(now.text, /^expect screen [0-9a-f]{16}$/m);
    const { picture } = replayRecording(work, now.text);
    assertSamePicture(now.canvas, picture, 'the closing screen replayed');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), SESSION_KEY), null, 'a session is left');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a killed page has kept its session up to the last key it took', async () => {
  const context = await browser.createBrowserContext();
  try {
    let { page, errors } = await startPage(context);
    await page.keyboard.press('Space');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Ada');
    const left = await screenAndState(page);
    assert.deepEqual(left.state.waiting, ['StartupSequence', 'TitleScreen', 'InputLine']);
    const crashed = new Promise((resolve) => page.once('error', resolve));
    const cdp = await page.createCDPSession();
    // The command has no answer: the renderer is gone.
    cdp.send('Page.crash').catch(() => {});
    await crashed;
    ({ page, errors } = await startPage(context));
    await assertResumed(page, left, 'a new page after a killed one');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

const TITLE = ['StartupSequence', 'TitleScreen', 'WaitKey'];

// Stored sessions the page must not resume: each played by `keys` on a page
// of its own, then made into the text `stored` gives from the page's stored
// session and its recording.
const REFUSED = [
  {
    name: 'one clock reading changed',
    keys: ['Space', 'Enter'],
    stored: (kept) => kept.replace(/^(at \d+\.\d{5})(\d)$/m, (line, head, last) => `${head}${(Number(last) + 1) % 10}`),
    notice: /changed or damaged.*kept aside.*a new game starts/,
  },
  {
    // Quit from the title: the program ends before the resume is back.
    name: 'a session that ends before it is resumed',
    keys: ['Space', 'ArrowUp', 'Enter'],
    stored: (kept, recording) => recording,
    notice: /ended before it was resumed.*kept aside.*a new game starts/,
  },
];

test('a stored session that cannot be resumed is refused, kept aside, and a fresh game starts', async (t) => {
  for (const c of REFUSED) {
    await t.test(c.name, async () => {
      const context = await browser.createBrowserContext();
      try {
        let { page, errors } = await startPage(context);
        for (const key of c.keys) await page.keyboard.press(key);
        await settledScreen(page);
        const kept = await page.evaluate((key) => localStorage.getItem(key), SESSION_KEY);
        const text = c.stored(kept, await pageRecording(page));
        assert.match(text, /^at \d+\.\d{6}$/m);
        assert.notEqual(text, kept, 'the stored session is the one the page kept');
        await page.close();
        // Stored by a page of the site without the game.
        const other = await context.newPage();
        await other.goto(new URL('build.json', server.url).href);
        await other.evaluate((key, value) => localStorage.setItem(key, value), SESSION_KEY, text);
        await other.close();

        ({ page, errors } = await startPage(context));
        assert.match((await pageStatus(page)).notices.join('\n'), c.notice);
        assert.match(await page.$eval('#notice', (e) => e.textContent), c.notice);
        assert.deepEqual((await screenAndState(page)).state.waiting, TITLE, 'not a fresh start');
        const aside = (await storedKeys(page)).filter((key) => ASIDE_KEY.test(key));
        assert.equal(aside.length, 1);
        assert.equal(await page.evaluate((key) => localStorage.getItem(key), aside[0]), text, 'the refused text is not kept');
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('New game starts a fresh game in one step and puts the session so far aside', async () => {
  const context = await browser.createBrowserContext();
  try {
    const { page, errors } = await startPage(context);
    await page.keyboard.press('Space');
    assert.notDeepEqual((await screenAndState(page)).state.waiting, TITLE);
    await page.click('#game');
    await Promise.all([page.waitForNavigation(), page.click('#new-game')]);
    await settledScreen(page);
    assert.equal((await pageStatus(page)).kept, 'fresh');
    assert.deepEqual((await screenAndState(page)).state.waiting, TITLE, 'New game did not start afresh');
    assert.equal((await storedKeys(page)).filter((key) => ASIDE_KEY.test(key)).length, 1);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a full storage is told once, and the game plays on unkept', async () => {
  const context = await browser.createBrowserContext();
  try {
    const filler = await context.newPage();
    await filler.goto(new URL('build.json', server.url).href);
    await filler.evaluate(() => {
      for (const size of [100000, 1000, 10, 1]) {
        try {
          for (let i = 0; ; ++i) localStorage.setItem(`filler-${size}-${i}`, 'a'.repeat(size));
        } catch {
          // Full at this size: the next one is smaller.
        }
      }
    });
    await filler.close();
    const { page, errors } = await startPage(context);
    const told = (await pageStatus(page)).notices.filter((line) => /storage for this site is full/.test(line));
    assert.equal(told.length, 1, 'the full storage is not told once');
    await page.keyboard.press('Space');
    const now = await screenAndState(page);
    assert.notDeepEqual(now.state.waiting, TITLE, 'the game did not play on');
    assert.equal((await pageStatus(page)).notices.filter((line) => /full/.test(line)).length, 1, 'told again');
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), SESSION_KEY), null);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('on a phone, by touch alone: save, play on, load gives the saved screen; a second page is not kept', async () => {
  const context = await browser.createBrowserContext();
  try {
    const { page, errors } = await startPage(context, { viewport: PHONE });
    const tap = async (selector) => {
      await page.waitForSelector(selector, { visible: true, timeout: 5000 });
      await page.tap(selector);
    };
    await tap('#pad .space');
    const saved = await screenAndState(page);
    await tap('#game');
    await tap('#slots [data-slot="2"]');
    assert.match(await page.$eval('#slot-note', (e) => e.textContent), /Slot 2: empty/);
    await tap('#save');
    assert.match((await pageStatus(page)).notices.join('\n'), /Saved in slot 2/);

    await tap('#pad .down');
    const later = await screenAndState(page);
    assert.ok(!later.canvas.rgba.equals(saved.canvas.rgba), 'playing on did not change the screen');

    // A second page of the site while this one keeps the session.
    const second = await startPage(context, { viewport: PHONE });
    const secondStatus = await pageStatus(second.page);
    assert.equal(secondStatus.kept, 'other page');
    assert.match(secondStatus.notices.join('\n'), /Another page of this site has the kept game/);
    assert.equal(await second.page.$eval('#load', (e) => e.disabled), true, 'an unkept page may load');
    await second.page.close();

    await tap('#game');
    await tap('#slots [data-slot="2"]');
    assert.match(await page.$eval('#slot-note', (e) => e.textContent), /Slot 2: saved/);
    await Promise.all([page.waitForNavigation(), tap('#load')]);
    const loaded = await assertResumed(page, saved, 'slot 2 loaded');
    assert.deepEqual(loaded.state, saved.state);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
