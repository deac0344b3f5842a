// Debian's Firefox ESR, started for a test through WebDriver BiDi: headless,
// in a profile of puppeteer's own that is thrown away afterwards. Null where
// it is not installed.
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

export const FIREFOX = process.env.MARROWDEEP_FIREFOX || '/usr/lib/firefox-esr/firefox-esr';

export async function launchFirefox() {
  if (!fs.existsSync(FIREFOX)) return null;
  return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
}
