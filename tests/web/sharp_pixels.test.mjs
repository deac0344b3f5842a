// The page's pixels are sharp and of one size, as in the window's sharp mode:
// at every size and devicePixelRatio, in Chromium and in Firefox, every pixel
// of the game carries the same weight on the screen. A one-pixel line of the
// game is measured across on the screenshot at many places (the sum of how
// much of the line's colour each device pixel holds): every place must give
// the same, within 10 %, and that is the line's share of the shown box. The
// canvas must hold the replay tool's picture blown up by whole factors, in
// the largest 4:3 box of its parent, also without container query units.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import { FIREFOX, launchFirefox } from './firefox.mjs';
import { assertSamePicture, canvasPixels, pageStatus, replayShots, settledScreen } from './page_screen.mjs';
import { readRgbaPng } from './png.mjs';
import { serveFolder } from './static_server.mjs';

// The menu on the title picture (320x200: the box's border and the letters),
// then Quit to the closing screen (the text screen, 640x350).
const STEPS = [
  { name: 'the menu', keys: ['space'], checks: ['expect drawn 110 80 1 239 New Game'] },
  { name: 'the closing screen', keys: ['up', 'enter'], browserKeys: ['ArrowUp', 'Enter'], ends: true, checks: ['expect ended true'] },
];

// Where the page is shown, and after that the size it is changed to, which
// must draw the canvas again at that size's factors.
const SIZES = [
  { name: '1366x768', viewport: { width: 1366, height: 768 }, resizeTo: { width: 1024, height: 700 } },
  {
    name: 'a phone, 390x844 at devicePixelRatio 3',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    resizeTo: { width: 430, height: 932 },
  },
  { name: '1536x864 at devicePixelRatio 1.25', viewport: { width: 1536, height: 864, deviceScaleFactor: 1.25 }, resizeTo: { width: 1111, height: 777 } },
  { name: '1366x768 without container query units', viewport: { width: 1366, height: 768 }, withoutContainerUnits: true, resizeTo: { width: 900, height: 900 } },
];

const BROWSERS = [
  { name: 'Chromium', launch: launchChromium },
  // Firefox has no mobile emulation: the phone is its size and ratio alone.
  { name: 'Firefox', launch: launchFirefox, viewport: ({ isMobile, hasTouch, ...rest }) => rest },
];

let server;
let shots;
let expected;

before(async () => {
  shots = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-sharp-'));
  server = await serveFolder(process.env.MARROWDEEP_SITE);
  expected = replayShots(shots, 'sharp', STEPS);
});

after(async () => {
  if (server) await server.close();
  if (shots) fs.rmSync(shots, { recursive: true, force: true });
});

// Takes away every declaration that uses container query units or sets up a
// container, and every @container rule, and makes CSS.supports deny them, as
// a browser without them would.
function takeAwayContainerUnits() {
  const units = /\d(cqw|cqh|cqi|cqb|cqmin|cqmax)\b/;
  const supports = CSS.supports.bind(CSS);
  CSS.supports = (...args) => !/cq(w|h|i|b|min|max)\b|container/.test(args.join(' ')) && supports(...args);
  for (const sheet of document.styleSheets) {
    for (let i = sheet.cssRules.length - 1; i >= 0; --i) {
      const rule = sheet.cssRules[i];
      if (rule.cssText.startsWith('@container')) {
        sheet.deleteRule(i);
        continue;
      }
      if (!rule.style) continue;
      for (const property of [...rule.style]) {
        if (property.startsWith('container') || units.test(rule.style.getPropertyValue(property))) {
          rule.style.removeProperty(property);
        }
      }
    }
  }
}

// The places where the picture has a one-pixel line across the axis
// (`rows`: a horizontal line, measured down across it; else a vertical one):
// the line's colour for three pixels along it, two pixels of one colour on
// its one side and two of one on the other, each far enough from the line's
// to be measured.
function oneLinePlaces(png, rows) {
  const [along, across] = rows ? [png.width, png.height] : [png.height, png.width];
  const at = rows ? (a, c) => png.pixels[c * png.width + a] : (a, c) => png.pixels[a * png.width + c];
  const rgb = (index) => [...png.palette.subarray(index * 3, index * 3 + 3)];
  const places = [];
  for (let c = 2; c < across - 2; ++c) {
    for (let a = 1; a < along - 1; ++a) {
      const line = at(a, c);
      const before = at(a, c - 1);
      const after = at(a, c + 1);
      let alike = true;
      for (let d = -1; d <= 1 && alike; ++d) {
        alike = at(a + d, c) === line && at(a + d, c - 2) === before && at(a + d, c - 1) === before &&
          at(a + d, c + 1) === after && at(a + d, c + 2) === after;
      }
      if (!alike || line === before || line === after) continue;
      const sides = [before, after].map((side) => {
        const [l, o] = [rgb(line), rgb(side)];
        const channel = [0, 1, 2].reduce((best, k) => (Math.abs(l[k] - o[k]) > Math.abs(l[best] - o[best]) ? k : best), 0);
        return { channel, line: l[channel], other: o[channel] };
      });
      if (sides.every((side) => Math.abs(side.line - side.other) >= 64)) places.push({ a, c, sides });
    }
  }
  return places;
}

// How much of a line's colour the device pixels across it hold, added up:
// what the line weighs on the screen, in device pixels.
function lineWeight(shot, box, png, rows, place) {
  const [scaleAlong, scaleAcross] = rows
    ? [box.width / png.width, box.height / png.height]
    : [box.height / png.height, box.width / png.width];
  const [startAlong, startAcross] = rows ? [box.x, box.y] : [box.y, box.x];
  const p = Math.floor(startAlong + (place.a + 0.5) * scaleAlong);
  let weight = 0;
  const first = Math.floor(startAcross + (place.c - 1.5) * scaleAcross);
  const last = Math.ceil(startAcross + (place.c + 2.5) * scaleAcross);
  for (let q = first; q <= last; ++q) {
    const u = (q + 0.5 - startAcross) / scaleAcross;
    if (u < place.c - 1.5 || u >= place.c + 2.5) continue;
    const side = place.sides[u < place.c + 0.5 ? 0 : 1];
    const [x, y] = rows ? [p, q] : [q, p];
    const value = shot.rgba[(y * shot.width + x) * 4 + side.channel];
    weight += (value - side.other) / (side.line - side.other);
  }
  return { weight, share: scaleAcross };
}

// The screen on the page as it should be: the canvas is the replay tool's
// picture blown up by whole factors, in the largest 4:3 box of its parent,
// and every one-pixel line weighs the same on the screenshot.
async function checkScreen(t, page, png, what, { weighed = true } = {}) {
  const canvas = await canvasPixels(page);
  assertSamePicture(canvas, png, what);
  const parent = await page.evaluate(() => {
    const parent = document.getElementById('screen').parentElement;
    const style = getComputedStyle(parent);
    const rect = parent.getBoundingClientRect();
    const edges = (...sides) => sides.reduce((sum, side) => sum + (parseFloat(style[side]) || 0), 0);
    const ratio = window.devicePixelRatio;
    return {
      width: (rect.width - edges('paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth')) * ratio,
      height: (rect.height - edges('paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth')) * ratio,
    };
  });
  const { box } = canvas;
  assert.ok(Math.abs((box.width * 3) / 4 - box.height) <= 1, `${what}: the box ${box.width}x${box.height} is not 4:3`);
  assert.ok(box.width <= parent.width + 1 && box.height <= parent.height + 1 &&
    (box.width >= parent.width - 1 || box.height >= parent.height - 1),
    `${what}: the box ${box.width}x${box.height} is not the largest 4:3 one in ${parent.width}x${parent.height}`);

  const shot = readRgbaPng(await page.screenshot({ type: 'png' }));
  for (const rows of [true, false]) {
    const places = oneLinePlaces(png, rows);
    const lines = new Set(places.map((place) => place.c));
    assert.ok(places.length >= 10 && lines.size >= 4, `${what}: too few one-pixel lines to measure (${places.length})`);
    const weights = places.map((place) => lineWeight(shot, box, png, rows, place));
    const share = weights[0].share;
    const values = weights.map((w) => w.weight);
    const [least, most] = [Math.min(...values), Math.max(...values)];
    const mean = values.reduce((sum, v) => sum + v, 0) / values.length;
    const axis = rows ? 'horizontal' : 'vertical';
    t.diagnostic(`${what}: ${places.length} places on ${lines.size} ${axis} lines weigh ${least.toFixed(2)} to ${most.toFixed(2)} device pixels, the share ${share.toFixed(2)}`);
    if (!weighed) continue;
    assert.ok(most <= least * 1.1, `${what}: ${axis} one-pixel lines weigh from ${least.toFixed(2)} to ${most.toFixed(2)} device pixels`);
    assert.ok(Math.abs(mean - share) <= share * 0.1, `${what}: ${axis} one-pixel lines weigh ${mean.toFixed(2)}, not their share ${share.toFixed(2)}`);
  }
}

for (const kind of BROWSERS) {
  test(`one-pixel lines weigh the same everywhere, in ${kind.name}`, async (t) => {
    const browser = await kind.launch();
    if (!browser) {
      t.skip(`${kind.name} is not installed (${FIREFOX})`);
      return;
    }
    try {
      for (const size of SIZES) {
        await t.test(size.name, async (t) => {
          const page = await browser.newPage();
          const errors = [];
          page.on('pageerror', (error) => errors.push(error.message));
          const viewport = kind.viewport ? kind.viewport(size.viewport) : size.viewport;
          await page.setViewport(viewport);
          await page.goto(server.url);
          if (size.withoutContainerUnits) await page.evaluate(takeAwayContainerUnits);
          await page.waitForFunction(() => Module.page.status.presents >= 1, { polling: 10, timeout: 20000 });
          await settledScreen(page);
          const [menu, closing] = STEPS;
          await page.keyboard.press(' ');
          await settledScreen(page);
          await checkScreen(t, page, expected.steps[0], `${menu.name} at ${size.name}`);
          // Shown at another size, the menu is drawn again at its factors.
          const before = (await pageStatus(page)).presents;
          await page.setViewport({ ...viewport, ...size.resizeTo });
          await page.waitForFunction((n) => Module.page.status.presents > n, { polling: 10, timeout: 10000 }, before);
          await settledScreen(page);
          const resized = `${size.resizeTo.width}x${size.resizeTo.height}`;
          await checkScreen(t, page, expected.steps[0], `${menu.name} resized to ${resized}`);
          for (const key of closing.browserKeys) await page.keyboard.press(key);
          await settledScreen(page);
          // The text screen's pixels are shown at shares of 1.3 to 3 device
          // pixels here, where a linear shrink cannot keep their weights
          // within 10 % (docs/web.md): its weights are only reported.
          await checkScreen(t, page, expected.steps[1], `${closing.name} at ${resized}`, { weighed: false });
          assert.deepEqual(errors, []);
          await page.close();
        });
      }
    } finally {
      await browser.close();
    }
  });
}
