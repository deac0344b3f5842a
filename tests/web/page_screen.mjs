// The page's screen against the replay tool's: the replay tool's pictures of
// a story, the page's screen once it has settled, and its canvas, which holds
// the picture enlarged by whole factors, the smallest that reach the box it is
// shown in (the browser shrinks it into the box).
//
// The replay tool and its game folder come from the environment, as
// MARROWDEEP_REPLAY and MARROWDEEP_DATA.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { readIndexedPng } from './png.mjs';

const REPLAY = process.env.MARROWDEEP_REPLAY;
const DATA = process.env.MARROWDEEP_DATA;

// Plays the steps through the replay tool, its files in the folder `shots`;
// returns the loading screen's PNG
// and one PNG per step.
export function replayShots(shots, name, steps) {
  const lines = [];
  const files = steps.map((step, i) => {
    const file = `${name}-${i}.png`;
    for (const key of step.keys || []) lines.push(`key ${key}`);
    if (step.text) lines.push(`type ${step.text}`);
    // Let the turns after the keys finish; a program that ended has no time.
    if (!step.ends) lines.push('wait 0.1');
    lines.push(...step.checks, `shot ${file}`);
    return path.join(shots, file);
  });
  const script = path.join(shots, `${name}.script`);
  fs.writeFileSync(script, `${lines.join('\n')}\n`);
  const loading = path.join(shots, `${name}-loading.png`);
  const run = spawnSync(REPLAY, ['--data', DATA, '--shots', shots, '--hold-shot', loading, script], { encoding: 'utf8' });
  assert.equal(run.status, 0, `the replay run failed:\n${run.stderr}`);
  return { loading: readIndexedPng(fs.readFileSync(loading)), steps: files.map((f) => readIndexedPng(fs.readFileSync(f))) };
}

// A new page in `browser`, its errors collected. Each page has a browser
// context of its own, so that no page resumes another's kept session,
// unless `options.context` names the one to open it in (the same profile).
export async function openPage(browser, options = {}) {
  const context = options.context || (await browser.createBrowserContext());
  const page = await context.newPage();
  if (!options.context) page.once('close', () => context.close().catch(() => {}));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.setViewport({ width: 960, height: 800, ...options.viewport });
  return { page, errors, context };
}

// Runs the replay tool on the lines, as a script in the folder `work`.
export function runReplay(work, lines, name) {
  const script = path.join(work, `${name}.script`);
  fs.writeFileSync(script, `${lines.join('\n')}\n`);
  return spawnSync(REPLAY, ['--data', DATA, '--shots', work, script], { encoding: 'utf8' });
}

// The state lines the replay tool prints, parsed.
export function replayStates(stdout) {
  return stdout.split('\n').filter((line) => line.startsWith('{"AreaId"')).map((line) => JSON.parse(line));
}

// The keys of the shortest ways there, from a new game named as given: the
// replay tool's `route` before each `walk`. Nothing random happens on the way
// (monsters live in the caves alone), so the page walks the same.
export function routes(work, name, targets) {
  const lines = ['key space', 'key enter', `type ${name}`, 'key enter'];
  for (const [column, row] of targets) lines.push(`route ${column} ${row}`, `walk ${column} ${row}`, 'wait 0.1');
  const run = runReplay(work, lines, 'routes');
  assert.equal(run.status, 0, run.stderr);
  const found = run.stdout.split('\n').filter((line) => line.startsWith('{"route"')).map((line) => JSON.parse(line).route);
  assert.equal(found.length, targets.length);
  found.forEach((keys, i) => assert.ok(keys && keys.length > 0, `no way to ${targets[i]}`));
  return found;
}

// Out of Kakariko, over the river gap and north-east to the gold caves, and
// a way in them to walk back and forth on until a monster comes.
export const TO_THE_CAVES = [[13, 30], [8, 10], [33, 5], [36, 14]];

export async function pageRecording(page) {
  const text = await page.evaluate(() => window.marrowdeep.recording());
  assert.equal(typeof text, 'string', 'the page offers no recording');
  return text;
}

// A page's recording played by the replay tool, which lets the turns after
// its last key run out (as the page's have, settled) and then shows its
// screen and state.
let replayed = 0;
export function replayRecording(work, text) {
  const shot = `screen-${replayed++}.png`;
  // A program that ended has no time left to wait.
  const ended = /^# The program ended/m.test(text);
  const run = runReplay(work, [text.trimEnd(), ...(ended ? [] : ['wait 0.1']), `shot ${shot}`, 'state'], 'recording');
  assert.equal(run.status, 0, `the page's recording does not replay:\n${run.stderr}`);
  const last = replayStates(run.stdout).at(-1);
  return { picture: readIndexedPng(fs.readFileSync(path.join(work, shot))), state: last };
}

export function pageStatus(page) {
  return page.evaluate(() => ({ ...Module.page.status }));
}

// Waits until the program has taken every event given to it and sleeps with
// the screen on the canvas as it is, and the canvas has then stayed as it was
// for a while.
export async function settledScreen(page) {
  for (;;) {
    await page.waitForFunction(
      () => {
        const s = Module.page.status;
        return s.settled && s.settledAfterEvents === s.eventsQueued;
      },
      { polling: 10, timeout: 20000 },
    );
    const first = await pageStatus(page);
    await new Promise((resolve) => setTimeout(resolve, 100));
    const second = await pageStatus(page);
    if (second.presents === first.presents && second.settledAfterEvents === second.eventsQueued) return second;
  }
}


// The canvas's own pixels, and the box it is shown in, in device pixels,
// with the number of pictures presented when they were read. With
// `firstPicture` it waits inside the page for the first present and reads
// the canvas in the same turn of the page's loop, so that a loaded machine
// cannot let the program present again between the wait and the reading.
export async function canvasPixels(page, { firstPicture = false } = {}) {
  const { width, height, box, base64, presents } = await page.evaluate(async (waitForFirst) => {
    if (waitForFirst) {
      await new Promise((resolve) => {
        const look = () =>
          typeof Module !== 'undefined' && Module.page && Module.page.status.presents >= 1
            ? resolve()
            : setTimeout(look, 1);
        look();
      });
    }
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    const box = { x: rect.left * ratio, y: rect.top * ratio, width: rect.width * ratio, height: rect.height * ratio };
    const presents = typeof Module !== 'undefined' && Module.page ? Module.page.status.presents : 0;
    return { width: canvas.width, height: canvas.height, box, base64: btoa(binary), presents };
  }, firstPicture);
  return { width, height, box, rgba: Buffer.from(base64, 'base64'), presents };
}

// Every pixel of the canvas against the replay tool's picture, whose palette
// holds the colours the program shows, blown up by the canvas's factors;
// which must be whole and the smallest that reach the shown box.
export function assertSamePicture(canvas, png, what) {
  const kx = canvas.width / png.width;
  const ky = canvas.height / png.height;
  assert.ok(Number.isInteger(kx) && Number.isInteger(ky), `${what}: the canvas, ${canvas.width}x${canvas.height}, is not a whole multiple of ${png.width}x${png.height}`);
  for (const [factor, shown, source, axis] of [[kx, canvas.box.width, png.width, 'width'], [ky, canvas.box.height, png.height, 'height']]) {
    const reach = Math.round(shown);
    assert.ok(factor * source >= reach && (factor === 1 || (factor - 1) * source < reach),
      `${what}: factor ${factor} of the ${axis} ${source} for ${shown.toFixed(2)} device pixels shown`);
  }
  let wrong = 0;
  let first = '';
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      const index = png.pixels[Math.floor(y / ky) * png.width + Math.floor(x / kx)];
      const at = (y * canvas.width + x) * 4;
      for (let c = 0; c < 4; ++c) {
        const expected = c === 3 ? 255 : png.palette[index * 3 + c];
        if (canvas.rgba[at + c] === expected) continue;
        if (wrong++ === 0) {
          first = `first at (${x}, ${y}): rgba ${[...canvas.rgba.subarray(at, at + 4)]} for colour ${index}`;
        }
        break;
      }
    }
  }
  assert.equal(wrong, 0, `${what}: ${wrong} pixels differ from the replay tool's picture blown up ${kx}x${ky}, ${first}`);
}

// The phone the touch tests play on.
export const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

// Once in the caves the hero walks back and forth until a monster comes,
// which it does at one step in 35: 300 steps without one would happen in
// about one run of 5000.
export const STEPS_BEFORE_GIVING_UP = 300;
