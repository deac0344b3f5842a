// The page's layout on a phone held upright and sideways, on the smallest
// screen it serves and on a desktop: the picture as large as the screen
// allows, nothing wider than the screen, a legend of the device's own
// controls; and the keys the browser keeps (Tab, F5).
//
// Environment: as browser_story.test.mjs.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import { openPage, pageStatus, settledScreen } from './page_screen.mjs';
import { serveFolder } from './static_server.mjs';

let server;
let browser;

before(async () => {
  assert.ok(process.env.MARROWDEEP_SITE, 'MARROWDEEP_SITE is not set');
  server = await serveFolder(process.env.MARROWDEEP_SITE);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

async function openSettled(viewport) {
  const opened = await openPage(browser, { viewport });
  await opened.page.goto(server.url);
  await settledScreen(opened.page);
  return opened;
}

// Where everything is, in CSS pixels.
function measure(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const shown = (selector) => {
      const element = document.querySelector(selector);
      return element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
    };
    const widest = Math.max(...[...document.querySelectorAll('body *')].map((e) => e.getBoundingClientRect().right));
    return {
      viewport: { width: window.innerWidth, height: window.innerHeight },
      pageWidth: document.documentElement.scrollWidth,
      widest,
      picture: box(document.getElementById('screen')),
      pad: shown('#pad') ? box(document.getElementById('pad')) : null,
      legend: [...document.querySelectorAll('#legend span')].filter((s) => s.getClientRects().length > 0)
        .map((s) => s.textContent.replace(/\s+/g, ' ').trim()).join(' '),
    };
  });
}

const PHONE = { hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const LAYOUTS = [
  {
    name: 'a phone held upright',
    viewport: { width: 390, height: 844, ...PHONE },
    check: (m) => {
      assert.ok(m.picture.width >= m.viewport.width - 1, 'the picture is narrower than the phone');
      assert.ok(m.pad && m.pad.top >= m.picture.bottom, 'the pad is not below the picture');
      assert.ok(m.pad.bottom <= m.viewport.height, 'the pad is below the screen');
    },
  },
  {
    name: 'a phone held sideways',
    viewport: { width: 844, height: 390, ...PHONE },
    check: (m) => {
      assert.ok(m.picture.height >= m.viewport.height - 1, 'the picture is lower than the phone');
      assert.ok(m.pad && m.pad.left >= m.picture.right, 'the pad is not beside the picture');
      assert.ok(m.pad.bottom <= m.viewport.height, 'the pad is below the screen');
    },
  },
  {
    name: 'the smallest screen, 320x240',
    viewport: { width: 320, height: 240 },
    check: (m) => assert.ok(m.picture.width >= m.viewport.width - 1, 'the picture does not take the whole screen'),
  },
  {
    name: 'a desktop, 1366x768',
    viewport: { width: 1366, height: 768 },
    check: (m) => {
      assert.equal(m.pad, null, 'a pad without a touch screen');
      assert.ok(m.picture.height >= m.viewport.height - 60, 'the picture leaves more than the bar');
    },
  },
];

test('every layout keeps the picture large and nothing wider than the screen', async (t) => {
  for (const layout of LAYOUTS) {
    const { page, errors } = await openSettled(layout.viewport);
    const m = await measure(page);
    t.diagnostic(`${layout.name}: picture ${m.picture.width.toFixed(1)}x${m.picture.height.toFixed(1)} at ` +
      `(${m.picture.left.toFixed(1)}, ${m.picture.top.toFixed(1)}) in ${m.viewport.width}x${m.viewport.height}`);
    assert.ok(m.pageWidth <= m.viewport.width && m.widest <= m.viewport.width + 0.5,
      `${layout.name}: wider than the screen (page ${m.pageWidth}, an element to ${m.widest})`);
    assert.ok(Math.abs(m.picture.width / m.picture.height - 4 / 3) < 0.01, `${layout.name}: the picture is not 4:3`);
    layout.check(m);

    // The legend tells the device's own controls, and truly.
    const touch = layout.viewport.hasTouch;
    assert.doesNotMatch(m.legend, /Space or Enter talks/, layout.name);
    assert.match(m.legend, /Space talks/, layout.name);
    if (touch) {
      assert.doesNotMatch(m.legend, /F12|Alt\+Enter/, `${layout.name}: keys a phone has not`);
    } else {
      for (const key of [/\b1\b/, /\b2\b/, /\b3\b/, /A–F/, /\bs ends/, /F12/, /Alt\+Enter/, /Y \/ N/, /Esc/]) {
        assert.match(m.legend, key, `${layout.name}: the legend lacks ${key}`);
      }
    }
    assert.deepEqual(errors, [], layout.name);
    await page.close();
  }
});

// The page's calls stand in for the game here: the widest row of a screen's
// keys, and the name asked for while a phone's keyboard takes the lower half
// of the screen (the visible part then shrinks, as a viewport does).
test('on the smallest phone the screen keys fit, and the picture and the name field fit above its keyboard', async () => {
  const phone = { width: 320, height: 568, ...PHONE };
  const { page, errors } = await openSettled(phone);
  await page.evaluate(() => Module.page.setScreenKeys('abcde'));
  let m = await measure(page);
  assert.ok(m.pageWidth <= m.viewport.width && m.widest <= m.viewport.width + 0.5, `wider than the phone: ${m.widest}`);

  await page.evaluate(() => Module.page.setTyping(true));
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'typing', 'the field has not the focus');
  await page.setViewport({ ...phone, height: 284 });
  await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue('--visible-height') === '284px');
  m = await measure(page);
  const field = await page.$eval('#typing', (f) => f.getBoundingClientRect().toJSON());
  const enter = await page.$eval('#pad .enter', (b) => b.getBoundingClientRect().toJSON());
  assert.ok(m.picture.top >= 0 && m.picture.height >= 100, `the picture: ${JSON.stringify(m.picture)}`);
  assert.ok(field.top >= m.picture.bottom && field.bottom <= 284, `the field: ${JSON.stringify(field)}`);
  assert.ok(enter.bottom <= 284, `Enter is under the keyboard: ${JSON.stringify(enter)}`);
  assert.deepEqual(errors, []);
  await page.close();
});

// CDP's key events never reach the browser's own shortcuts (headless or
// not), so the test stands in for the browser after the page has seen a key:
// it reloads on an F5 the page has left alone, as the browser does.
test('Tab moves the focus off the game with a visible outline; F5, Ctrl+R and F11 are the browser\'s', async () => {
  const { page, errors } = await openSettled({ width: 960, height: 800 });
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'screen', 'the game has not the keyboard');
  await page.evaluate(() => {
    window.keysLeftToTheBrowser = [];
    window.addEventListener('keydown', (e) => {
      if (e.defaultPrevented) return;
      window.keysLeftToTheBrowser.push(e.code);
      if (e.code === 'F5') window.location.reload();
    });
  });
  const given = async () => (await pageStatus(page)).eventsQueued;
  const before = await given();

  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { id: element.id, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });
  assert.notEqual(focused.id, 'screen', 'Tab left the focus on the game');
  assert.ok(focused.outline !== 'none' && focused.width > 0, `the focus is invisible: ${JSON.stringify(focused)}`);

  await page.focus('#screen');
  await page.keyboard.press('F11');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyR');
  await page.keyboard.up('Control');
  assert.deepEqual(await page.evaluate(() => window.keysLeftToTheBrowser),
    ['Tab', 'F11', 'ControlLeft', 'KeyR'], 'keys the page took from the browser');
  // Ctrl and its R are queued, for the game to pass over; Tab and F11 are not.
  assert.equal(await given(), before + 4, 'the game was given Tab or F11');

  await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.keyboard.press('F5')]);
  await settledScreen(page);
  assert.equal(await page.evaluate(() => window.keysLeftToTheBrowser), undefined, 'the page did not load again');
  assert.deepEqual(errors, []);
  await page.close();
});
