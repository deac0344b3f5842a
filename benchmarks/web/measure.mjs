// Figures of the browser page, measured in headless Chromium on this machine:
//   node benchmarks/web/measure.mjs [SITE_DIR]      (make bench-web)
// - the program's size, plain and gzipped;
// - the bytes sent for a first visit, with the build's brotli copies;
// - page load to the first picture (the loading screen), each load in a
//   fresh browser context, so nothing comes from a cache; and at a slow
//   link (400 kbit/s each way, 400 ms latency: "slow 3G"), the page's first
//   paint (the loader's progress) and the first picture;
// - a step's turn: from the key event to its picture on the canvas;
// - the processor time of the whole browser while the game waits in the
//   turn loop, and while its page is hidden, and that it goes on afterwards;
// - keeping the session in localStorage: the time a step's key event takes
//   to be handled whole on a page that keeps the session and on one that
//   does not (a second page), the page's own count of its keeping, what one
//   write of a session the size of the whole demo costs, and how much a
//   site's localStorage holds.
// Reports figures only; it checks nothing against a goal.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launchChromium } from '../../tests/web/chromium.mjs';
import { serveFolder } from '../../tests/web/static_server.mjs';

const site = path.resolve(process.argv[2] || 'build-web/site');
const LOADS = 15;
const SLOW_LOADS = 3;
const SLOW_LINK = { offline: false, latency: 400, downloadThroughput: 400 * 1000 / 8, uploadThroughput: 400 * 1000 / 8 };
const STEPS = 200;
const IDLE_SECONDS = 20;
// A kept session of the whole demo (BM_ResumeWholeDemo's bytes counter).
const WHOLE_DEMO_BYTES = 188400;
const DEMO_WRITES = 50;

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

// Each load's first paint and first picture, in ms from the navigation.
async function measureLoads(browser, url, loads, link) {
  const paints = [];
  const pictures = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (link) {
      const cdp = await page.createCDPSession();
      await cdp.send('Network.emulateNetworkConditions', link);
    }
    await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await page.waitForFunction(() => Module.page.status.firstPictureMs !== null, { polling: 5, timeout: 120000 });
    pictures.push((await status(page)).firstPictureMs);
    paints.push(await page.evaluate(() => marrowdeepLoader.status.firstPaintMs));
    await context.close();
  }
  return { paints, pictures };
}

const range = (values) => `median ${median(values).toFixed(0)} ms, ` +
  `${Math.min(...values).toFixed(0)}..${Math.max(...values).toFixed(0)} ms`;

// Walks down and up a street of Kakariko, one key event at a time, timing
// each from the event to the end of its handling, within which the program
// takes the key, plays the turn and puts its picture on the canvas.
// Also the time until the event's handling is over (the program is back at a
// wait, having kept the session), in `whole`.
async function measureSteps(page) {
  return page.evaluate(async (steps) => {
    const times = [];
    const whole = [];
    // The page takes the game's keys where the game's screen has the focus.
    const screen = document.getElementById('screen');
    for (let i = 0; i < steps; ++i) {
      const code = Math.floor(i / 4) % 2 === 0 ? 'ArrowDown' : 'ArrowUp';
      const presents = Module.page.status.presents;
      const start = performance.now();
      screen.dispatchEvent(new KeyboardEvent('keydown', { code, key: code, bubbles: true }));
      const done = performance.now();
      const end = Module.page.status.lastPictureMs;
      if (Module.page.status.presents > presents) {
        times.push(end - start);
        whole.push(done - start);
      }
      screen.dispatchEvent(new KeyboardEvent('keyup', { code, key: code, bubbles: true }));
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    return { times, whole };
  }, STEPS);
}

// A new game named Aria, in Kakariko.
async function startInKakariko(page, url) {
  await page.goto(url);
  await waitSettled(page);
  for (const key of ['Space', 'Enter']) {
    await page.keyboard.press(key);
    await waitSettled(page);
  }
  await page.keyboard.type('Aria');
  await page.keyboard.press('Enter');
  await waitSettled(page);
}

// One write of the kept session as the page makes it, for a session of
// `bytes`: the file read out of the program's memory as text, and stored.
function measureDemoWrite(page, bytes, writes) {
  return page.evaluate((size, count) => {
    const file = new Uint8Array(size).fill(0x61);
    const times = [];
    for (let i = 0; i < count; ++i) {
      file[size - 1] = 0x61 + (i % 26);
      const start = performance.now();
      localStorage.setItem('marrowdeep/measure', new TextDecoder().decode(file));
      times.push(performance.now() - start);
    }
    localStorage.removeItem('marrowdeep/measure');
    return times;
  }, bytes, writes);
}

// How many characters the site's localStorage takes, in items of 100,000.
function measureStorageRoom(page) {
  return page.evaluate(() => {
    const item = 'a'.repeat(100000);
    let stored = 0;
    try {
      for (let i = 0; i < 10000; ++i) {
        localStorage.setItem(`measure-${i}`, item);
        stored += item.length;
      }
    } catch {
      // Full.
    }
    localStorage.clear();
    return stored;
  });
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
  const loads = JSON.parse(fs.readFileSync(path.join(site, 'index.html'), 'utf8')
    .match(/<script type="application\/json" id="build">(.*?)<\/script>/)[1]);
  const build = JSON.parse(fs.readFileSync(path.join(site, 'build.json'), 'utf8'));
  const size = (file) => fs.statSync(path.join(site, file)).size;
  const sent = (file) => (fs.existsSync(path.join(site, `${file}.br`)) ? size(`${file}.br`) : size(file));
  const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  console.log(`build ${build.version}`);
  const named = [
    ['marrowdeep.wasm', loads.wasm.name], ['marrowdeep.js', loads.program.name], ['content.data', loads.content.name],
    ['content.js', loads.contentLoader.name],
  ];
  for (const file of Object.keys(build.files)) {
    const base = file.replace(/-[0-9a-f]{16}(\.[a-z]+)$/, '$1');
    if (!named.some(([, name]) => name === file)) named.push([base, file]);
  }
  for (const [label, file] of named) {
    console.log(`${label.padEnd(20)} ${size(file)} bytes, ${gz(file)} gzipped, ${sent(file)} sent`);
  }
  const firstVisit = ['index.html', ...Object.keys(build.files).filter((f) => !f.endsWith('.png') && f !== 'build.json' &&
                      f !== 'index.html' && !/^manifest-|^service-worker/.test(f))];
  const plain = firstVisit.reduce((sum, f) => sum + size(f), 0);
  console.log(`a first visit's files: ${plain} bytes, ${firstVisit.reduce((sum, f) => sum + sent(f), 0)} sent`);

  const fast = await measureLoads(browser, server.url, LOADS, null);
  console.log(`load to first picture: ${range(fast.pictures)} over ${LOADS} loads (first paint ${range(fast.paints)})`);
  const slow = await measureLoads(browser, server.url, SLOW_LOADS, SLOW_LINK);
  console.log(`at a slow link (400 kbit/s, 400 ms): first paint ${range(slow.paints)}, ` +
              `first picture ${range(slow.pictures)} over ${SLOW_LOADS} loads`);

  const page = await browser.newPage();
  await startInKakariko(page, server.url);

  const before = await status(page);
  const steps = await measureSteps(page);
  const after = await status(page);
  console.log(`a step, key event to picture: median ${median(steps.times).toFixed(2)} ms, ` +
              `max ${Math.max(...steps.times).toFixed(2)} ms over ${steps.times.length} steps`);
  const storedBytes = await page.evaluate(() => localStorage.getItem('marrowdeep/state/session.script').length);
  console.log(`a step handled whole, the session kept: median ${median(steps.whole).toFixed(2)} ms, ` +
              `max ${Math.max(...steps.whole).toFixed(2)} ms; keeping took ` +
              `${(after.keepingMs - before.keepingMs).toFixed(1)} ms for ${after.keptWrites - before.keptWrites} writes ` +
              `over the ${STEPS} key presses, the session then ${storedBytes} characters`);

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

  // After the processor shares, which pages closing would disturb.
  // A second page of the site is not kept (the first has the session).
  const unkept = await browser.newPage();
  await startInKakariko(unkept, server.url);
  const unkeptSteps = await measureSteps(unkept);
  console.log(`a step handled whole, not kept (${(await status(unkept)).kept}): ` +
              `median ${median(unkeptSteps.whole).toFixed(2)} ms, max ${Math.max(...unkeptSteps.whole).toFixed(2)} ms`);
  await unkept.close();
  const demoWrites = await measureDemoWrite(page, WHOLE_DEMO_BYTES, DEMO_WRITES);
  console.log(`one write of a session of ${WHOLE_DEMO_BYTES} bytes: median ${median(demoWrites).toFixed(2)} ms, ` +
              `max ${Math.max(...demoWrites).toFixed(2)} ms over ${DEMO_WRITES}`);
  const roomContext = await browser.createBrowserContext();
  const roomPage = await roomContext.newPage();
  await roomPage.goto(new URL('build.json', server.url).href);
  console.log(`a site's localStorage takes ${(await measureStorageRoom(roomPage)).toLocaleString('en')} characters`);
  await roomContext.close();
} finally {
  await browser.close();
  await server.close();
}
