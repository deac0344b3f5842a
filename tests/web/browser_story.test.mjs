// The page played in Chromium: start-up, the title, a new game, a walk, a
// message box, the status screen and Quit to the closing screen. At every
// screen that has settled, the canvas must hold exactly what the headless
// replay tool renders after the same keys, blown up by whole factors: every
// pixel, through the palette.
//
// Environment (set by the ctest entry): MARROWDEEP_SITE the built page,
// MARROWDEEP_REPLAY the replay tool, MARROWDEEP_DATA its game folder,
// MARROWDEEP_CHROMIUM the browser binary.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import { assertSamePicture, canvasPixels, openPage as openPageIn, pageStatus, replayShots, settledScreen } from './page_screen.mjs';
import { readRgbaPng } from './png.mjs';
import { serveFolder } from './static_server.mjs';

const SITE = process.env.MARROWDEEP_SITE;
const REPLAY = process.env.MARROWDEEP_REPLAY;
const DATA = process.env.MARROWDEEP_DATA;

// The replay script's key names as the browser's keys.
const BROWSER_KEYS = {
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
  enter: 'Enter', esc: 'Escape', space: 'Space',
};

// From the hero's first place in Kakariko, (13, 9), to the townsman's door at
// (6, 13) round the houses.
const WALK = ['down', 'down', 'down', 'down', 'down', 'down', 'down', 'down', 'left', 'down', 'down',
  'left', 'left', 'left', 'left', 'left', 'left', 'up', 'up', 'right', 'right', 'right',
  'up', 'up', 'up', 'up', 'left', 'left', 'left'];

// Each step: the keys (or text) given, and checks the replay run makes of
// the game there, so that the story cannot drift into other screens unseen.
const STORY = [
  { name: 'the title picture', keys: [], checks: ['expect waiting ["StartupSequence","TitleScreen","WaitKey"]'] },
  { name: 'the menu', keys: ['space'], checks: ['expect drawn 110 80 1 239 New Game'] },
  { name: 'the name prompt', keys: ['enter'], checks: ['expect row 2 Name:'] },
  { name: 'the name typed', text: 'Aria', checks: ['expect waiting ["StartupSequence","TitleScreen","InputLine"]'] },
  { name: 'Kakariko', keys: ['enter'], checks: ['expect AreaId 1', 'expect PlayerState.Name "Aria"'] },
  ...WALK.map((key, i) => ({ name: `step ${i + 1} of the walk (${key})`, keys: [key], checks: [] })),
  {
    name: "the townsman's message",
    keys: ['space'],
    checks: ['expect ViewX -4', 'expect ViewY 7', 'expect drawn 55 135 1 15 Hey! You are not supposed'],
  },
  { name: 'the message put away', keys: ['space'], checks: ['expect waiting ["GameLoop"]'] },
  {
    name: 'the status screen',
    keys: ['esc'],
    checks: ['expect waiting ["GameLoop","StatusScreen"]', 'expect drawn 15 15 1 2 Name: Aria'],
  },
  { name: 'Quit lit', keys: ['up'], checks: ['expect drawn 190 125 1 9 Quit'] },
  { name: 'the closing screen', keys: ['enter'], ends: true, checks: ['expect ended true', 'expect mode "text80"'] },
];

let server;
let browser;
let shots;

before(async () => {
  for (const [name, value] of Object.entries({ MARROWDEEP_SITE: SITE, MARROWDEEP_REPLAY: REPLAY, MARROWDEEP_DATA: DATA })) {
    assert.ok(value, `${name} is not set`);
  }
  shots = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-story-'));
  server = await serveFolder(SITE);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (shots) fs.rmSync(shots, { recursive: true, force: true });
});

const openPage = (options) => openPageIn(browser, options);

async function press(page, step, input) {
  for (const key of step.keys || []) await input.key(key);
  if (step.text) await input.text(step.text);
}

async function playStory(page, steps, expected, input) {
  for (const [i, step] of steps.entries()) {
    await press(page, step, input);
    await settledScreen(page);
    assertSamePicture(await canvasPixels(page), expected.steps[i], step.name);
  }
}

// The loading screen is held for a moment as in the window; it must be on
// the canvas as the first picture.
async function checkLoadingScreen(page, expected) {
  await page.goto(server.url);
  const pixels = await canvasPixels(page, { firstPicture: true });
  const status = await pageStatus(page);
  assert.equal(pixels.presents, 1, 'the loading screen gave way before the canvas could be read');
  assertSamePicture(pixels, expected.loading, 'the loading screen');
  return status;
}

test('the demo from start-up to the closing screen, as the replay tool renders it', async (t) => {
  const expected = replayShots(shots, 'story', STORY);
  const { page, errors } = await openPage();
  const loading = await checkLoadingScreen(page, expected);
  t.diagnostic(`first picture ${loading.firstPictureMs.toFixed(0)} ms after the page was opened`);

  await playStory(page, STORY, expected, {
    key: (name) => page.keyboard.press(BROWSER_KEYS[name] || name),
    text: (text) => page.keyboard.type(text),
  });

  const status = await pageStatus(page);
  assert.ok(status.ended, 'the page does not know the program ended');
  const text = await page.$eval('#closing-text', (pre) => (pre.hidden ? '' : pre.textContent));
  assert.match(text, /Marrowdeep Demo v 1\.6/);
  assert.match(text, /Thanks for playing the Demo version of Marrowdeep/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the touch pad and the text field play a new game on a touch screen', async () => {
  const steps = [
    { name: 'the menu', keys: ['space'], checks: ['expect drawn 110 80 1 239 New Game'] },
    { name: 'the name prompt', keys: ['enter'], checks: ['expect row 2 Name:'] },
    { name: 'the name typed', text: 'Ivo', checks: [] },
    { name: 'Kakariko', keys: ['enter'], checks: ['expect PlayerState.Name "Ivo"'] },
    { name: 'the status screen', keys: ['esc'], checks: ['expect drawn 15 15 1 2 Name: Ivo'] },
  ];
  const expected = replayShots(shots, 'touch', steps);
  const { page, errors } = await openPage({ viewport: { hasTouch: true, isMobile: true, width: 480, height: 900 } });
  await checkLoadingScreen(page, expected);
  // The title picture, then a touch anywhere brings up the pad.
  await settledScreen(page);
  await page.tap('#screen');
  await page.waitForSelector('#pad .space', { visible: true });

  await playStory(page, steps, expected, {
    key: (name) => page.tap(`#pad .${name}`),
    text: async (text) => {
      await page.waitForSelector('#typing', { visible: true });
      await page.type('#typing', text);
    },
  });
  assert.equal((await pageStatus(page)).typing, false, 'the text field is still offered');
  assert.deepEqual(errors, []);
  await page.close();
});

test("the window's keys and buttons are the page's, never the game's", async () => {
  const expected = replayShots(shots, 'window', [{ name: 'the title picture', keys: [], checks: [] }]);
  const downloads = fs.mkdtempSync(path.join(shots, 'downloads-'));
  const browserSession = await browser.target().createCDPSession();
  await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // The downloads are allowed in the browser's own context.
  const { page, errors } = await openPage({ context: browser.defaultBrowserContext() });
  await checkLoadingScreen(page, expected);
  await settledScreen(page);
  assertSamePicture(await canvasPixels(page), expected.steps[0], 'the title picture');

  const altEnter = async () => {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
  };
  await altEnter();
  assert.equal(await page.evaluate(() => document.fullscreenElement?.id), 'stage', 'Alt+Enter: not full screen');
  await page.keyboard.press('F12');
  await altEnter();
  assert.equal(await page.evaluate(() => document.fullscreenElement), null, 'Alt+Enter again: still full screen');
  // The buttons sit below the screen, outside what goes full screen.
  await page.click('#screenshot');

  // The game saw none of it: the title still waits for its key.
  await settledScreen(page);
  assertSamePicture(await canvasPixels(page), expected.steps[0], 'the title picture after the window keys');

  // Two downloads, each the screen blown up to 1600x1200, every pixel 5x6.
  await page.waitForFunction(() => Module.page.status.screenshots === 2, { timeout: 10000 });
  let files = [];
  for (let tries = 0; tries < 100 && files.length < 2; ++tries) {
    files = fs.readdirSync(downloads).filter((f) => /^marrowdeep-\d{8}-\d{6}.*\.png$/.test(f));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.equal(files.length, 2, `downloads: ${fs.readdirSync(downloads)}`);
  const title = expected.steps[0];
  for (const file of files) {
    const shot = readRgbaPng(fs.readFileSync(path.join(downloads, file)));
    assert.deepEqual([shot.width, shot.height], [1600, 1200], file);
    let wrong = 0;
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const index = title.pixels[Math.floor((y * 200) / 1200) * 320 + Math.floor((x * 320) / 1600)];
        const at = (y * shot.width + x) * 4;
        for (let c = 0; c < 3; ++c) if (shot.rgba[at + c] !== title.palette[index * 3 + c]) ++wrong;
      }
    }
    assert.equal(wrong, 0, `${file}: ${wrong} colour values differ from the title picture blown up`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});
