// The page on a phone (Chromium's mobile emulation, 390x844), played by touch
// alone: New Game, the name through a composing keyboard, a walk to the gold
// caves, a battle fought to its end, the inventory opened and left, the status
// screen and Quit. The page records its session as --record does; at every
// settled screen that recording, played by the replay tool, must show the
// canvas's picture pixel for pixel, and the finished one replays to its own
// checks.
//
// Environment: as browser_story.test.mjs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import {
  assertSamePicture, canvasPixels, openPage, pageRecording as recording, replayRecording as replayIn, routes as routesIn,
  runReplay as runReplayIn, settledScreen, TO_THE_CAVES, PHONE, STEPS_BEFORE_GIVING_UP,
} from './page_screen.mjs';
import { serveFolder } from './static_server.mjs';

const REPLAY = process.env.MARROWDEEP_REPLAY;
const DATA = process.env.MARROWDEEP_DATA;

let server;
let browser;
let work;

before(async () => {
  assert.ok(REPLAY && DATA && process.env.MARROWDEEP_SITE, 'MARROWDEEP_REPLAY, _DATA and _SITE must be set');
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-touch-'));
  server = await serveFolder(process.env.MARROWDEEP_SITE);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const runReplay = (lines, name) => runReplayIn(work, lines, name);
const replayRecording = (text) => replayIn(work, text);

test('a phone plays the demo by touch alone, and its recording replays it', async (t) => {
  const { page, errors } = await openPage(browser, { viewport: PHONE });
  await page.goto(server.url);
  const cdp = await page.createCDPSession();
  const keyEvents = [];
  await page.exposeFunction('noteKeyEvent', (type) => keyEvents.push(type));
  await page.evaluate(() => {
    for (const type of ['keydown', 'keyup']) document.addEventListener(type, () => window.noteKeyEvent(type), true);
  });

  // Every screen the story reaches: the canvas against the recording replayed.
  let screens = 0;
  async function settledAndCompared(what) {
    await settledScreen(page);
    const { picture, state } = replayRecording(await recording(page));
    assertSamePicture(await canvasPixels(page), picture, what);
    ++screens;
    return state;
  }
  async function tap(selector) {
    await page.waitForSelector(selector, { visible: true, timeout: 5000 });
    await page.tap(selector);
  }
  const tapKey = (name) => tap(`#pad .${name}`);
  const tapScreenKey = (key) => tap(`#screen-keys button[data-key="${key}"]`);
  const innermost = (state) => state.waiting.at(-1);

  await settledAndCompared('the title picture');
  await tapKey('space');
  await settledAndCompared('the menu');
  await tapKey('enter');
  let state = await settledAndCompared('the name prompt');
  assert.equal(innermost(state), 'InputLine');

  // The field takes the focus; a composing keyboard's word goes in once.
  await page.waitForSelector('#typing', { visible: true });
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'typing', 'the name field has not the focus');
  for (const partial of ['B', 'Bo', 'Bob']) {
    await cdp.send('Input.imeSetComposition', { text: partial, selectionStart: partial.length, selectionEnd: partial.length });
  }
  await cdp.send('Input.insertText', { text: 'Bob' });
  await settledAndCompared('the name typed');
  const prompt = await page.$eval('#typing', (field) => {
    const box = field.getBoundingClientRect();
    return { bottom: box.bottom, visible: window.visualViewport.height };
  });
  assert.ok(prompt.bottom <= prompt.visible, `the field is below the visible part: ${JSON.stringify(prompt)}`);
  await tapKey('enter');
  state = await settledAndCompared('Kakariko');
  assert.equal(state.PlayerState.Name, 'Bob');
  assert.equal(state.AreaId, 1);

  const ways = routesIn(work, 'Bob', TO_THE_CAVES);
  const [outOfTown, toTheGap, toTheCaves, inTheCaves] = ways;
  for (const key of [...outOfTown, ...toTheGap, ...toTheCaves]) {
    await tapKey(key);
    state = await settledAndCompared(`a step ${key}`);
  }
  assert.equal(state.AreaId, 4, 'not in the gold caves');

  // Back and forth in the caves until a monster comes.
  const back = { up: 'down', down: 'up', left: 'right', right: 'left' };
  const tour = [...inTheCaves, ...[...inTheCaves].reverse().map((key) => back[key])];
  let steps = 0;
  while (innermost(state) !== 'RunBattle') {
    assert.ok(steps < STEPS_BEFORE_GIVING_UP, `no battle in ${steps} steps`);
    const key = tour[steps++ % tour.length];
    await tapKey(key);
    state = await settledAndCompared(`a step ${key} in the caves`);
  }
  t.diagnostic(`a monster came after ${steps} steps in the caves`);

  // The battle's choices are offered as keys; "3) Use" opens the inventory,
  // whose F leaves it again, and 1 fights until the monster is killed.
  assert.equal(await page.$$eval('#screen-keys button', (keys) => keys.map((k) => k.textContent).join('')), '1234');
  await tapScreenKey('3');
  state = await settledAndCompared('the inventory in the battle');
  assert.equal(innermost(state), 'InventoryScreen');
  await tapScreenKey('f');
  state = await settledAndCompared('back in the battle');
  assert.equal(innermost(state), 'RunBattle');
  let rounds = 0;
  while (state.waiting.includes('RunBattle')) {
    assert.ok(rounds < 50, 'the battle does not end');
    if (innermost(state) === 'RunBattle') {
      await tapScreenKey('1');
      ++rounds;
    } else {
      await tapKey('space');  // a round's or the victory's message read
    }
    state = await settledAndCompared(`battle round ${rounds}`);
  }
  assert.deepEqual(state.waiting, ['GameLoop'], 'the hero did not come back from the battle');
  assert.ok(state.PlayerState.Exp > 1, 'the battle was not won');
  t.diagnostic(`the battle took ${rounds} rounds`);

  // The status screen, its inventory opened and left, then Quit.
  await tapKey('esc');
  state = await settledAndCompared('the status screen');
  assert.equal(innermost(state), 'StatusScreen');
  await tapKey('enter');
  state = await settledAndCompared('the inventory');
  assert.equal(innermost(state), 'InventoryScreen');
  await tapScreenKey('f');
  state = await settledAndCompared('the status screen again');
  await tapKey('up');
  await settledAndCompared('Quit lit');
  await tapKey('enter');
  state = await settledAndCompared('the closing screen');
  assert.equal(state.ended, true);

  // The ended page: no pad, the closing text within the screen, a new game
  // offered.
  const end = await page.evaluate(() => ({
    pad: document.getElementById('touch').getBoundingClientRect().height,
    again: !document.getElementById('again').hidden,
    textWidth: document.getElementById('closing-text').getBoundingClientRect().right,
    pageWidth: document.documentElement.scrollWidth,
    viewport: window.innerWidth,
  }));
  assert.equal(end.pad, 0, 'the pad stays on the ended page');
  assert.ok(end.again, 'no way to play again');
  assert.ok(end.textWidth <= end.viewport && end.pageWidth <= end.viewport, `wider than the phone: ${JSON.stringify(end)}`);

  // The whole recording replays with its own checks of the end.
  const finished = await recording(page);
  assert.match(finished, /^expect screen [0-9a-f]{16}$/m);
  const replay = runReplay([finished.trimEnd()], 'finished');
  assert.equal(replay.status, 0, `the finished recording does not replay:\n${replay.stderr}`);
  t.diagnostic(`${screens} screens compared, ${steps} steps in the caves`);

  assert.deepEqual(keyEvents, [], 'key events reached the page');
  assert.deepEqual(errors, []);
  await page.close();
});
