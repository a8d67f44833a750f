// The shipped sample configuration, as a newcomer meets it: copied from beispiele/main.dat on the first
// start, generated, opened from disk.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launch, markerAt, openPage, programDir, runCli, screenshot } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('the sample configuration makes a working map of Heidelberg', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pinforge-sample-'));
  const printed = runCli(['--settings-dir', dir, '--program-dir', programDir, 'generate', '--no-upload']).trim();
  assert.equal(printed, path.join(dir, 'out.html'));
  const { page, errors } = await openPage(browser, printed);

  assert.equal(await page.title(), 'Heidelberg – ein Rundgang');
  assert.equal(await page.locator('.leaflet-marker-icon.pf-icon').count(), 12);
  assert.deepEqual(await page.locator('#legende_title').allTextContents(),
                   ['Universität', 'Sehenswürdigkeiten', 'Natur und Aussicht', 'Anreise', 'Sehenswürdigkeiten']);
  assert.equal(await page.locator('#legende a').count(), 12);
  assert.equal(await page.locator('#map > .leaflet-map-pane > .leaflet-overlay-pane path').count(), 3);
  assert.equal(await page.locator('.pf-label-box').textContent(), 'Schloss');
  assert.equal(await page.locator('.pf-search input').count(), 1);
  assert.equal(await page.locator('.pf-nav-large').count(), 1);

  await (await markerAt(page, 49.410629, 8.715508)).click();
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  assert.match(await page.locator('.leaflet-popup-content').textContent(), /Heidelberger Schloss.*Großen Fass/);
  assert.equal(await page.locator('.leaflet-popup-content input[type=submit]').inputValue(), 'Route berechnen');
  await screenshot(page, 'sample');
  assert.deepEqual(errors, []);
  await page.context().close();
});
