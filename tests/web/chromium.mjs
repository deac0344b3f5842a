// Debian's Chromium, started for a test: headless, in a profile of its own
// that is thrown away afterwards, without the sandbox only where it cannot
// run (as root).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export async function launchChromium() {
  const executablePath = process.env.MARROWDEEP_CHROMIUM || '/usr/lib/chromium/chromium';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marrowdeep-chromium-'));
  const args = [
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath, headless: true, args, pipe: true });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
