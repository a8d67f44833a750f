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
  const { page, errors, requests } = await openPage(browser, printed);

  assert.equal(await page.title(), 'Heidelberg – ein Rundgang');
  // Every symbol of the sample is one of the editor's, which the page draws itself.
  assert.deepEqual(requests.filter((r) => /\/mapfiles\/ms\/micons\//.test(r.url)), []);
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

test('coordinates shown by the page are rounded without losing a whole number\'s zeros', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pinforge-round-'));
  const file = runCli(['--settings-dir', dir, '--program-dir', programDir, 'generate', '--no-upload']).trim();
  const { page, errors } = await openPage(browser, file);
  const cases = [
    [10, 0, '10'], [100, 0, '100'], [100, 2, '100'], [0.5, 2, '0.5'], [49.4, 6, '49.4'],
    [8.690790, 6, '8.69079'], [-0.0000001, 6, '0'], [-0.4, 0, '0'], [-12.5, 1, '-12.5'], [0, 6, '0'],
  ];
  const rounded = await page.evaluate((all) => all.map(([v, d]) => window.PinforgeMap.round(v, d)), cases);
  assert.deepEqual(rounded, cases.map((c) => c[2]));
  assert.equal(await page.evaluate(() => new GLatLng(10, 100).toUrlValue(0)), '10,100');
  assert.deepEqual(errors, []);
  await page.context().close();
});
