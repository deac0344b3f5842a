// The page as a web app: its loading (progress, and a message on the page
// for every file that cannot be used), the server's compressed copies, play
// offline after one visit, and a second build published over the first,
// whose files a visitor must never get mixed with the old ones.
//
// Environment (set by the ctest entry): MARROWDEEP_SITE the built page,
// MARROWDEEP_WEB_ASSEMBLE the command that wrote it (assemble-options.json),
// MARROWDEEP_CHROMIUM the browser binary.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';

import { launchChromium } from './chromium.mjs';
import { serveFolder } from './static_server.mjs';

const SITE = process.env.MARROWDEEP_SITE;
const ASSEMBLE = process.env.MARROWDEEP_WEB_ASSEMBLE;

let browser;
let work;
let siteB;  // the same game, built again from a game folder with one more file
const servers = [];

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const describedBy = (site) => readJson(path.join(site, 'build.json'));
const loadsOf = (site) => {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return JSON.parse(html.match(/<script type="application\/json" id="build">(.*?)<\/script>/)[1]);
};

function copySite(from, name) {
  const to = path.join(work, name);
  fs.cpSync(from, to, { recursive: true });
  return to;
}

// A file and the compressed copies a server would send in its place.
function replaceFile(site, name, bytes) {
  for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(site, name + suffix), { force: true });
  if (bytes === null) fs.rmSync(path.join(site, name));
  else fs.writeFileSync(path.join(site, name), bytes);
}

async function serve(site) {
  const server = await serveFolder(site);
  servers.push(server);
  return server;
}

before(async () => {
  for (const [name, value] of Object.entries({ MARROWDEEP_SITE: SITE, MARROWDEEP_WEB_ASSEMBLE: ASSEMBLE })) {
    assert.ok(value, `${name} is not set`);
  }
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-app-'));
  const assemble = readJson(ASSEMBLE);
  const options = [...assemble.options];
  const game = path.join(work, 'game');
  fs.cpSync(options[options.indexOf('--game') + 1], game, { recursive: true });
  fs.writeFileSync(path.join(game, 'readme.txt'), 'a file more, so that the content has another hash\n');
  siteB = path.join(work, 'site-b');
  options[options.indexOf('--game') + 1] = game;
  options[options.indexOf('--out') + 1] = siteB;
  const run = spawnSync(assemble.node, [assemble.script, ...options], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  browser = await launchChromium();
});

after(async () => {
  if (browser) await browser.close();
  for (const server of servers) await server.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the second build differs from the first only where its content does', () => {
  const a = loadsOf(SITE);
  const b = loadsOf(siteB);
  assert.notEqual(a.version, b.version);
  assert.equal(a.program.name, b.program.name);
  assert.equal(a.wasm.name, b.wasm.name);
  assert.notEqual(a.content.name, b.content.name);
  assert.notEqual(a.contentLoader.name, b.contentLoader.name);
  // The pair shares one hash, so a name of one gives the other.
  for (const loads of [a, b]) assert.equal(loads.content.name.replace(/\.data$/, '.js'), loads.contentLoader.name);
  // Only data files are packaged: the game folder's programs are not.
  const packaged = fs.readFileSync(path.join(SITE, a.contentLoader.name), 'utf8');
  assert.match(packaged, /"filename": "\/game\/font\.dat"/);
  assert.doesNotMatch(packaged, /"filename": "\/game\/marrowdeep(-term)?"/);
});

async function openPage(url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (prepare) await prepare(page);
  await page.goto(url);
  return { context, page };
}

const loaderStatus = (page) => page.evaluate(() => ({ ...marrowdeepLoader.status }));

async function waitForGame(page) {
  await page.waitForFunction(() => Module.page.status.firstPictureMs !== null, { polling: 20, timeout: 30000 });
}

test('a file that cannot be used stops the page with a message saying what to do', async (t) => {
  const loads = loadsOf(SITE);
  const cases = [
    {
      name: 'content.data missing',
      change: (site) => replaceFile(site, loads.content.name, null),
      message: new RegExp(`${loads.content.name} could not be loaded \\(the server answered 404\\)\\. Reload the page`),
    },
    {
      name: 'the program cut short',
      change: (site) => replaceFile(site, loads.wasm.name, fs.readFileSync(path.join(site, loads.wasm.name)).subarray(0, 100000)),
      message: new RegExp(`${loads.wasm.name} came cut short: 100000 bytes instead of ${loads.wasm.size}`),
    },
    {
      name: 'random bytes of the right size in content.data',
      change: (site) => replaceFile(site, loads.content.name, crypto.randomBytes(loads.content.size)),
      message: new RegExp(`${loads.content.name} is damaged`),
    },
    {
      name: "content.js of another build under this build's name",
      change: (site) => replaceFile(site, loads.contentLoader.name, fs.readFileSync(path.join(siteB, loadsOf(siteB).contentLoader.name))),
      message: /is damaged|came too long|came cut short/,
    },
    {
      name: 'a page older than the build on the server',
      change: (site) => {
        fs.rmSync(site, { recursive: true });
        fs.cpSync(siteB, site, { recursive: true });
        replaceFile(site, 'index.html', fs.readFileSync(path.join(SITE, 'index.html')));
      },
      message: /out of date: a newer version of the game has been published\. Reload the page/,
    },
    {
      name: 'no WebAssembly',
      prepare: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
      message: /needs WebAssembly, which is missing or turned off/,
    },
  ];
  for (const [i, c] of cases.entries()) {
    await t.test(c.name, async () => {
      const site = copySite(SITE, `fault-${i}`);
      if (c.change) c.change(site);
      const server = await serve(site);
      const { context, page } = await openPage(server.url, c.prepare);
      try {
        const alert = await page.waitForSelector('[role="alert"]:not([hidden])', { timeout: 20000 });
        assert.match(await alert.evaluate((e) => e.textContent), c.message);
        assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
        // The game was never started on what came.
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await page.evaluate(() => Module.page.status.presents), 0);
      } finally {
        await context.close();
      }
    });
  }
});

test('the progress shows from the first paint at a slow link', async () => {
  const server = await serve(SITE);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 400, downloadThroughput: 400 * 1024 / 8, uploadThroughput: 400 * 1024 / 8,
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    assert.equal(await page.$eval('#loading', (e) => !e.hidden && e.getBoundingClientRect().height > 0), true);
    await page.waitForFunction(() => marrowdeepLoader.status.received > 0, { polling: 50, timeout: 20000 });
    const { received, total, phase } = await loaderStatus(page);
    assert.equal(phase, 'loading');
    assert.ok(received < total, `${received} of ${total}`);
    assert.match(await page.$eval('#loading-text', (e) => e.textContent), /^Loading the game: \d+ of \d+ KB$/);
    assert.equal(await page.$eval('#loading-bar', (e) => e.value > 0 && e.value < e.max), true);
  } finally {
    await context.close();
  }
});

// What a server sends for a file: its headers and its body as received.
function rawGet(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: acceptEncoding ? { 'accept-encoding': acceptEncoding } : {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, status: response.statusCode, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('the server sends the compressed copies with their types', async () => {
  const server = await serve(SITE);
  const loads = loadsOf(SITE);
  const manifest = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8').match(/rel="manifest" href="([^"]+)"/)[1];
  const icon = fs.readdirSync(SITE).find((name) => /^icon-192-.*\.png$/.test(name));
  const files = [
    ['', 'index.html', 'text/html; charset=utf-8'],
    [loads.wasm.name, loads.wasm.name, 'application/wasm'],
    [loads.content.name, loads.content.name, 'application/octet-stream'],
    [loads.program.name, loads.program.name, 'text/javascript; charset=utf-8'],
    [manifest, manifest, 'application/manifest+json'],
    ['service-worker.js', 'service-worker.js', 'text/javascript; charset=utf-8'],
    [icon, icon, 'image/png'],
  ];
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  for (const [address, file, type] of files) {
    const original = fs.readFileSync(path.join(SITE, file));
    const compressible = !file.endsWith('.png');
    for (const [accept, expected] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', 'none'], ['br;q=0, gzip', 'gzip']]) {
      const response = await rawGet(server.url + address, accept);
      const encoding = compressible ? expected : 'none';
      const what = `${file} for "${accept}"`;
      assert.equal(response.status, 200, what);
      assert.equal(response.headers['content-type'], type, what);
      assert.equal(response.headers['content-encoding'] || 'none', encoding, what);
      assert.equal(response.headers.vary, 'Accept-Encoding', what);
      assert.ok(decode[encoding](response.body).equals(original), what);
      if (encoding !== 'none') assert.ok(response.body.length < original.length, what);
    }
    const cache = (await rawGet(server.url + address, '')).headers['cache-control'];
    assert.equal(cache, /-[0-9a-f]{16}\./.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache', file);
  }
});

// The service worker has taken the whole build into its cache.
async function waitForOffline(page, version) {
  await page.waitForFunction(async (v) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const keys = await caches.keys();
    return !!(registration && registration.active && navigator.serviceWorker.controller &&
              keys.length === 1 && keys[0] === `marrowdeep-${v}`);
  }, { polling: 100, timeout: 30000 }, version);
}

test('after one visit the page plays offline', async () => {
  const site = copySite(SITE, 'offline');
  const server = await serve(site);
  const { context, page } = await openPage(server.url);
  try {
    await waitForGame(page);
    const { version } = await loaderStatus(page);
    await waitForOffline(page, version);
    // No network and no server any more.
    await server.close();
    servers.splice(servers.indexOf(server), 1);
    await page.setOfflineMode(true);
    await page.reload();
    await waitForGame(page);
    assert.equal((await loaderStatus(page)).version, version);
    assert.equal(await page.$eval('[role="alert"]', (e) => e.hidden), true);
    await page.waitForFunction(() => Module.page.status.settled, { polling: 20, timeout: 20000 });
    const presents = await page.evaluate(() => Module.page.status.presents);
    await page.keyboard.press('Space');
    await page.waitForFunction((n) => Module.page.status.presents > n, { polling: 20, timeout: 20000 }, presents);
  } finally {
    await context.close();
  }
});

test('a visitor of the old build gets the new one whole, never a mix', async () => {
  const site = copySite(SITE, 'published');
  const server = await serve(site);
  const a = loadsOf(SITE);
  const b = loadsOf(siteB);
  const { context, page } = await openPage(server.url);
  try {
    await waitForGame(page);
    await waitForOffline(page, a.version);
    const requested = [];
    page.on('request', (request) => requested.push(path.basename(new URL(request.url()).pathname)));

    // The new build is published; the old page plays on.
    server.setRoot(siteB);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => Module.page.status.settled, { polling: 20, timeout: 20000 });
    assert.equal((await loaderStatus(page)).version, a.version);

    // The next start is the new build, every file of it.
    await page.reload();
    await waitForGame(page);
    assert.equal((await loaderStatus(page)).version, b.version);
    const content = requested.filter((name) => /^content-/.test(name));
    assert.deepEqual([...new Set(content)].sort(), [b.contentLoader.name, b.content.name].sort());
    assert.equal(await page.$eval('[role="alert"]', (e) => e.hidden), true);

    // And it is what the service worker keeps from then on, offline too.
    await waitForOffline(page, b.version);
    await page.setOfflineMode(true);
    await page.reload();
    await waitForGame(page);
    assert.equal((await loaderStatus(page)).version, b.version);
  } finally {
    await context.close();
  }
});

test('the page is an installable app: manifest, icons, heading, zoom', async () => {
  const server = await serve(SITE);
  const { context, page } = await openPage(server.url);
  try {
    const head = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      viewport: document.querySelector('meta[name="viewport"]').content,
      heading: document.querySelector('h1') && document.querySelector('h1').textContent,
      theme: document.querySelector('meta[name="theme-color"]').content,
      manifest: document.querySelector('link[rel="manifest"]').href,
    }));
    assert.equal(head.lang, 'en');
    assert.equal(head.heading, 'Marrowdeep');
    assert.doesNotMatch(head.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    const manifest = JSON.parse((await rawGet(head.manifest, '')).body.toString('utf8'));
    assert.equal(manifest.short_name, 'Marrowdeep');
    assert.equal(manifest.theme_color, head.theme);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size}`);
      const png = (await rawGet(new URL(icon.src, head.manifest).href, '')).body;
      // The IHDR's width and height, right after the signature.
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
    }
  } finally {
    await context.close();
  }
});
