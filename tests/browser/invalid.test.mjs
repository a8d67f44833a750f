// A coordinate typed by mistake (or imported) must cost only its own marker: the line of the marker before
// it is not drawn, every valid marker is shown and works, and no script error occurs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { generatePage, launch, mapState, markerAt, openPage, readFixture, screenshot } from './harness.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('invalid coordinates after connected markers leave every valid marker on the page', async () => {
  const { page: file } = generatePage(readFixture('invalid.jsonl'), 'invalid');
  const source = fs.readFileSync(file, 'latin1');
  assert.doesNotMatch(source, /N49\.4/, 'the mistyped coordinate reaches no statement');
  assert.doesNotMatch(source, /alert\(1\)/);
  const { page, errors } = await openPage(browser, file);

  // "Vor dem Fehler", "Dazwischen" and "Nach dem Fehler"; the hidden one is not placed.
  assert.equal(await page.locator('.leaflet-marker-icon.pf-icon').count(), 3);
  // Only the line from "Dazwischen" to the hidden, valid marker; none towards the mistyped one.
  assert.equal(await page.locator('#map > .leaflet-map-pane > .leaflet-overlay-pane path').count(), 1);
  // The last marker, emitted after both invalid ones, has its click window.
  await (await markerAt(page, 49.409, 8.704)).click();
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  assert.equal(await page.locator('.leaflet-popup-content').textContent(), 'nachher');
  // The centre was the mistyped marker ("Startwert"); the map starts at the first marker instead.
  const state = await mapState(page);
  assert.deepEqual([state.lat.toFixed(6), state.lng.toFixed(6)], ['49.410000', '8.696000']);
  await screenshot(page, 'invalid-coordinates');
  assert.deepEqual(errors, []);
  await page.context().close();
});
