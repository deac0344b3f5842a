// What the browser tests do with a page of the game: open it, wait until its
// screen has settled, read the canvas and compare it with the replay tool's
// picture.
import assert from 'node:assert/strict';

export async function openPage(browser, options = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.setViewport({ width: 960, height: 800, ...options.viewport });
  return { page, errors };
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

export async function canvasPixels(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

// Every pixel of the canvas against the replay tool's picture, whose palette
// holds the colours the program shows.
export function assertSamePicture(canvas, png, what) {
  assert.deepEqual([canvas.width, canvas.height], [png.width, png.height], `${what}: the canvas's size`);
  let wrong = 0;
  let first = '';
  for (let i = 0; i < png.pixels.length; ++i) {
    const index = png.pixels[i];
    const expected = [png.palette[index * 3], png.palette[index * 3 + 1], png.palette[index * 3 + 2], 255];
    const seen = [...canvas.rgba.subarray(i * 4, i * 4 + 4)];
    if (seen.some((v, c) => v !== expected[c])) {
      if (wrong++ === 0) {
        first = `first at (${i % png.width}, ${Math.floor(i / png.width)}): rgba ${seen} instead of ${expected} (colour ${index})`;
      }
    }
  }
  assert.equal(wrong, 0, `${what}: ${wrong} pixels differ from the replay tool's, ${first}`);
}
