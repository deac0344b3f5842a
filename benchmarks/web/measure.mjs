// Figures of the browser page, measured in headless Chromium on this machine:
//   node benchmarks/web/measure.mjs [SITE_DIR]      (make bench-web)
// - the program's size, plain and gzipped;
// - page load to the first picture (the loading screen), each load in a
//   fresh browser context, so nothing comes from a cache;
// - a step's turn: from the key event to its picture on the canvas;
// - the processor time of the whole browser while the game waits in the
//   turn loop, and while its page is hidden, and that it goes on afterwards.
// Reports figures only; it checks nothing against a goal.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium } from '../../tests/web/chromium.mjs';
import { serveFolder } from '../../tests/web/static_server.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const LOADS = 15;
const STEPS = 200;
const IDLE_SECONDS = 20;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Processor time used so far by a process and all its descendants, in seconds.
function treeCpuSeconds(rootPid) {
  const ticks = Number(process.env.CLK_TCK || 100);
  const children = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const pid = Number(entry);
    const parent = Number(fields[1]);
    cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / ticks);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(pid);
  }
  let total = 0;
  const todo = [rootPid];
  while (todo.length) {
    const pid = todo.pop();
    total += cpu.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

const status = (page) => page.evaluate(() => ({ ...Module.page.status }));

async function waitSettled(page) {
  await page.waitForFunction(
    () => Module.page.status.settled && Module.page.status.settledAfterEvents === Module.page.status.eventsQueued,
    { polling: 10 },
  );
}

async function measureLoads(browser, url) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => Module.page.status.firstPictureMs !== null, { polling: 5 });
    times.push((await status(page)).firstPictureMs);
    await context.close();
  }
  return times;
}

// Walks down and up a street of Kakariko, one key event at a time, timing
// each from the event to the end of its handling, within which the program
// takes the key, plays the turn and puts its picture on the canvas.
async function measureSteps(page) {
  return page.evaluate(async (steps) => {
    const times = [];
    for (let i = 0; i < steps; ++i) {
      const code = Math.floor(i / 4) % 2 === 0 ? 'ArrowDown' : 'ArrowUp';
      const presents = Module.page.status.presents;
      const start = performance.now();
      document.dispatchEvent(new KeyboardEvent('keydown', { code, key: code }));
      const end = Module.page.status.lastPictureMs;
      if (Module.page.status.presents > presents) times.push(end - start);
      document.dispatchEvent(new KeyboardEvent('keyup', { code, key: code }));
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    return times;
  }, STEPS);
}

async function cpuShare(browser, page, seconds) {
  const pid = browser.process().pid;
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const cpu0 = treeCpuSeconds(pid);
  const task0 = await task();
  const t0 = performance.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const wall = (performance.now() - t0) / 1000;
  const result = { browser: (treeCpuSeconds(pid) - cpu0) / wall, mainThread: ((await task()) - task0) / wall };
  await cdp.detach();
  return result;
}

const server = await serveFolder(site);
const browser = await launchChromium();
try {
  const wasm = fs.readFileSync(path.join(site, 'marrowdeep.wasm'));
  const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  const size = (file) => fs.statSync(path.join(site, file)).size;
  console.log(`marrowdeep.wasm  ${wasm.length} bytes, ${gz('marrowdeep.wasm')} gzipped`);
  for (const file of ['marrowdeep.js', 'content.data', 'content.js', 'page.js', 'index.html', 'page.css']) {
    console.log(`${file.padEnd(16)} ${size(file)} bytes, ${gz(file)} gzipped`);
  }

  const loads = await measureLoads(browser, server.url);
  console.log(`load to first picture: median ${median(loads).toFixed(0)} ms, ` +
              `${Math.min(...loads).toFixed(0)}..${Math.max(...loads).toFixed(0)} ms over ${LOADS} loads`);

  const page = await browser.newPage();
  await page.goto(server.url);
  await waitSettled(page);
  for (const key of ['Space', 'Enter']) {
    await page.keyboard.press(key);
    await waitSettled(page);
  }
  await page.keyboard.type('Aria');
  await page.keyboard.press('Enter');
  await waitSettled(page);

  const steps = await measureSteps(page);
  console.log(`a step, key event to picture: median ${median(steps).toFixed(2)} ms, ` +
              `max ${Math.max(...steps).toFixed(2)} ms over ${steps.length} steps`);

  await waitSettled(page);
  const idle = await cpuShare(browser, page, IDLE_SECONDS);
  console.log(`waiting in the turn loop: ${(idle.browser * 100).toFixed(2)} % of a core for the whole browser, ` +
              `${(idle.mainThread * 100).toFixed(2)} % on the page's main thread`);

  // Another tab in front hides the game's.
  const other = await browser.newPage();
  await other.bringToFront();
  const visibility = await page.evaluate(() => document.visibilityState);
  const hidden = await cpuShare(browser, page, IDLE_SECONDS / 2);
  const presents = (await status(page)).presents;
  await page.bringToFront();
  await page.keyboard.press('ArrowDown');
  await waitSettled(page);
  const resumed = (await status(page)).presents > presents;
  console.log(`hidden (${visibility}): ${(hidden.browser * 100).toFixed(2)} % of a core for the whole browser, ` +
              `${(hidden.mainThread * 100).toFixed(2)} % on the page's main thread; ` +
              `${resumed ? 'went on' : 'did NOT go on'} when shown again`);
} finally {
  await browser.close();
  await server.close();
}
