// What a visitor sees and does on a generated page: markers with their symbols and shadows, info windows
// on click and mouse-over, the route form, a connecting line, labels, the table of contents, map type,
// zoom and controls. The page with "Daten verschlüsseln" must behave exactly like the plain one.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';
import {
  generatePage, hostsOf, launch, mapState, markerAt, openPage, ownImage, pointOf, readFixture, screenshot,
  settle, withChanges,
} from './harness.mjs';

const M = 'MAIN_Test';
const F = 'FTP_Test';
const features = readFixture('features.jsonl');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The open info window's content, once a window that was replaced has faded out.
async function popupHtml(page) {
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  return page.locator('.leaflet-popup-content').innerHTML();
}

// Every check of the visitor's view; returns what the info windows showed, for comparing two pages.
async function visitorChecks(page, requests, name) {
  const seen = {};
  assert.equal(await page.title(), 'Prüfseite – Karte');
  assert.equal(await page.locator('#header b').textContent(), 'Kopfzeile');

  // Markers 1, 2, 3 and 6 are placed; 4 is declared without a symbol, 5 is hidden.
  const icons = page.locator('.leaflet-marker-icon.pf-icon');
  assert.equal(await icons.count(), 4);
  const sources = await icons.evaluateAll((els) => els.map((e) => e.getAttribute('src')));
  // The catalogue's symbols are the page's own images; school is in no catalogue entry and keeps its address.
  assert.ok(sources.includes(await ownImage(page, 'red-dot.png')));
  assert.ok(sources.some((s) => s.endsWith('/mapfiles/ms/micons/school.png')));
  assert.ok(sources.includes(await ownImage(page, 'blue-pushpin.png')));
  assert.ok(sources.includes(await page.evaluate(() => PinforgeMap.defaultPinImage)), 'the default marker');
  const shadows = await page.locator('.leaflet-marker-shadow')
    .evaluateAll((els) => els.map((e) => e.getAttribute('src')));
  assert.equal(shadows.length, 3, 'red-dot, school and the default marker; the pushpin has none');
  assert.ok(shadows.includes(await ownImage(page, 'msmarker.shadow.png')));
  assert.ok(shadows.some((s) => s.endsWith('/micons/school.shadow.png')));

  // Initial view: centred on the "Startwert" marker at zoom 15 as terrain, with the small control.
  const start = await mapState(page);
  assert.deepEqual([start.lat.toFixed(6), start.lng.toFixed(6), start.zoom, start.type],
                   ['49.410000', '8.700000', 15, 'Gelände']);
  assert.equal(await page.locator('.pf-maptype a.pf-active').textContent(), 'Gelände');
  assert.equal(await page.locator('.pf-nav.pf-nav-small').count(), 1);
  assert.equal(await page.locator('.leaflet-control-scale').count(), 1);
  assert.equal(await page.locator('.pf-overview').count(), 1);
  assert.ok(requests.some((r) => /opentopomap\.org\/15\//.test(r.url)), 'terrain tiles at zoom 15');
  assert.match(await page.locator('.leaflet-control-attribution').textContent(), /OpenTopoMap/);

  // Click window in HTML: bold text, the double quote became an apostrophe, backslashes stay.
  await (await markerAt(page, 49.411, 8.696)).click();
  seen.click = await popupHtml(page);
  assert.equal(await page.locator('.leaflet-popup-content b').textContent(), 'Fett');
  assert.equal(await page.locator('.leaflet-popup-content').textContent(),
               "Fett Größe 'zitiert' C:\\Pfad\\ und €");
  // Leaving the marker closes its window ("Fenster beim Verlassen der Markierung schließen").
  const first = await pointOf(page, 49.411, 8.696);
  await page.mouse.move(first.x + 150, first.y + 150);
  await page.locator('.leaflet-popup').waitFor({ state: 'detached' });

  // Mouse-over window in plain text, closed again on mouse-out.
  await page.mouse.move(first.x, first.y - 12);
  seen.over = await popupHtml(page);
  assert.equal(await page.locator('.leaflet-popup-content').textContent(),
               'Über <b>nicht fett</b> & "Anführung" \\ Ende\\');
  assert.equal(await page.locator('.leaflet-popup-content b').count(), 0);
  await page.mouse.move(first.x + 150, first.y + 150);
  await page.locator('.leaflet-popup').waitFor({ state: 'detached' });

  // Route form of marker 6.
  await (await markerAt(page, 49.4085, 8.697)).click();
  seen.route = await popupHtml(page);
  const form = page.locator('.leaflet-popup-content form[name=search_route]');
  assert.equal(await form.getAttribute('action'), 'https://maps.google.com/');
  assert.equal(await form.getAttribute('target'), '_blank');
  assert.equal(await form.locator('#saddr').inputValue(), 'Ihre Adresse');
  assert.equal(await form.locator('#daddr').inputValue(), '49.408500,8.697000');
  assert.equal(await form.locator('input[type=submit]').inputValue(), 'Route berechnen');
  await page.locator('.leaflet-popup-close-button').click();

  // The connecting line from marker 2 to marker 3.
  const line = page.locator('#map > .leaflet-map-pane > .leaflet-overlay-pane path');
  assert.equal(await line.count(), 1);
  assert.deepEqual(await line.evaluate((p) => [p.getAttribute('stroke'), p.getAttribute('stroke-width'),
                                               p.getAttribute('stroke-opacity')]), ['#ff8000', '6', '0.5']);
  const box = await line.boundingBox();
  const from = await pointOf(page, 49.409, 8.702);
  const to = await pointOf(page, 49.41, 8.7);
  assert.ok(Math.abs(box.x + box.width / 2 - (from.x + to.x) / 2) < 4, 'line between the two markers');

  // Labels: "Eins" right of and above its point, moved by (5, -3); "Zwei" centred below its point, on top
  // and clickable.
  const one = await page.locator('.pf-label-box', { hasText: 'Eins' }).boundingBox();
  assert.ok(Math.abs(one.x - (first.x + 5)) <= 1.5 && Math.abs(one.y + one.height - (first.y - 3)) <= 1.5,
            `label Eins at ${JSON.stringify(one)}, point ${JSON.stringify(first)}`);
  const two = await page.locator('.pf-label-box', { hasText: 'Zwei' }).boundingBox();
  assert.ok(Math.abs(two.x + two.width / 2 - from.x) <= 1.5 && Math.abs(two.y - from.y) <= 1.5);
  const hit = await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [two.x + two.width / 2,
                                                                                  two.y + two.height / 2]);
  assert.equal(hit, 'labellink');
  const under = await page.evaluate(([x, y]) => !!document.elementFromPoint(x, y).closest('.pf-label'),
                                    [one.x + one.width / 2, one.y + one.height / 2]);
  assert.equal(under, false, 'a label that is not on top lets clicks through');

  await screenshot(page, name);

  // Table of contents: two headings, six entries with symbols, hidden markers included.
  const legend = await page.evaluate(() => ({
    titles: [...document.querySelectorAll('#legende_title')].map((e) => e.textContent),
    entries: [...document.querySelectorAll('#legende a')].map((e) => e.textContent),
    icons: [...document.querySelectorAll('td[valign=middle] > img')].map((e) => e.getAttribute('src')),
  }));
  const own = { [await ownImage(page, 'red-dot.png')]: 'own red-dot', [await ownImage(page, 'blue-pushpin.png')]: 'own blue-pushpin' };
  const shown = legend.icons.map((src) => own[src] || src.split('/').pop());
  assert.deepEqual(legend.titles, ['Gruppe Eins', 'Gruppe Zwei']);
  assert.deepEqual(legend.entries, ['Erster Punkt', 'Zweiter Punkt', 'Mitte', 'Nicht gezeichnet', 'Verborgen',
                                    'Mit Route']);
  assert.deepEqual(shown, ['own red-dot', 'school.png', 'own red-dot', 'own red-dot', 'own red-dot',
                          'own blue-pushpin']);

  // A legend link moves the map to its marker with its own zoom and map type.
  await page.locator('#legende a', { hasText: 'Zweiter Punkt' }).click();
  await page.waitForFunction(() => window.map.getZoom() === 17);
  const moved = await mapState(page);
  assert.deepEqual([moved.lat.toFixed(6), moved.lng.toFixed(6), moved.zoom, moved.type],
                   ['49.409000', '8.702000', 17, 'Satellit']);
  assert.equal(await page.locator('.pf-maptype a.pf-active').textContent(), 'Satellit');
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-tile-loaded').length > 0);
  // Back with the page's own zoom and map type.
  await page.locator('#legende a', { hasText: 'Erster Punkt' }).click();
  await page.waitForFunction(() => window.map.getZoom() === 15);
  assert.deepEqual(Object.values(await mapState(page)).slice(2), [15, 'Gelände']);
  // The map-type buttons switch the tiles.
  await page.locator('.pf-maptype a', { hasText: 'Hybrid' }).click();
  await settle(page);
  assert.equal((await mapState(page)).type, 'Hybrid');
  assert.ok(requests.some((r) => /voyager_only_labels/.test(r.url)), 'street names over the images');

  // Opened from disk no request carries a Referer, so OpenStreetMap's own tile servers are not asked.
  assert.ok(!hostsOf(requests).includes('tile.openstreetmap.org'));
  return seen;
}

describe('generated page', () => {
  let plainSeen;

  test('plain page: markers, windows, route form, line, labels, legend, map types', async () => {
    const { page: file } = generatePage(features, 'plain');
    const { page, errors, requests } = await openPage(browser, file);
    plainSeen = await visitorChecks(page, requests, 'features-plain');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('page with "Daten verschlüsseln" behaves exactly like the plain one', async () => {
    const { page: file } = generatePage(withChanges(features, [{ section: F, key: 'ENCRYPT', value: 1 }]), 'b64');
    const source = fs.readFileSync(file, 'latin1');
    assert.match(source, /eval\(final\('[A-Za-z0-9+/=]+'\)\);/);
    assert.doesNotMatch(source, /new GMarker\(/);
    assert.doesNotMatch(source, /Anf\xfchrung/);
    const { page, errors, requests } = await openPage(browser, file);
    const seen = await visitorChecks(page, requests, 'features-base64');
    assert.deepEqual(seen, plainSeen);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  // Which controls show, by the page's settings.
  const controlCases = [
    { name: 'large control, satellite, no type buttons, no ruler, no overview',
      changes: { SHOW_MAPTYPE_CTRL: 0, SCALE_CTRL_TYPE: 0, SHOW_SCALE_CTRL: 0, SHOW_OVERVIEWMAP_CTRL: 0,
                 MAPTYPE: 1, ZOOM: 0 },
      expect: { nav: 'large', maptype: 0, scale: 0, overview: 0, type: 'Satellit', zoom: 1, tiles: /arcgisonline/ } },
    { name: 'zoom buttons only, street map',
      changes: { SCALE_CTRL_TYPE: 2, MAPTYPE: 0, ZOOM: 18 },
      expect: { nav: 'zoom', maptype: 1, scale: 1, overview: 1, type: 'Karte', zoom: 19, tiles: /cartocdn/ } },
    { name: 'no navigation control, hybrid',
      changes: { SHOW_MAP_CTRL: 0, MAPTYPE: 2 },
      expect: { nav: null, maptype: 1, scale: 1, overview: 1, type: 'Hybrid', zoom: 15, tiles: /voyager_only_labels/ } },
  ];
  for (const { name, changes, expect } of controlCases) {
    test(`controls: ${name}`, async () => {
      const entries = withChanges(features, Object.entries(changes).map(([key, value]) => ({ section: M, key, value })));
      const { page, errors, requests } = await openPage(browser, generatePage(entries, 'controls').page);
      const state = await mapState(page);
      assert.equal(state.type, expect.type);
      assert.equal(state.zoom, expect.zoom);
      assert.equal(await page.locator('.pf-nav').count(), expect.nav ? 1 : 0);
      if (expect.nav) assert.equal(await page.locator(`.pf-nav-${expect.nav}`).count(), 1);
      if (expect.nav === 'large') {
        assert.equal(await page.locator('.pf-nav-level').textContent(), String(expect.zoom));
        await page.locator('.pf-nav-in').click();
        await page.waitForFunction((z) => document.querySelector('.pf-nav-level').textContent === String(z),
                                   expect.zoom + 1);
        assert.equal((await mapState(page)).zoom, expect.zoom + 1);
      }
      if (expect.nav === 'zoom') assert.equal(await page.locator('.pf-nav-pad').count(), 0);
      assert.equal(await page.locator('.pf-maptype').count(), expect.maptype);
      assert.equal(await page.locator('.leaflet-control-scale').count(), expect.scale);
      assert.equal(await page.locator('.pf-overview').count(), expect.overview);
      assert.ok(requests.some((r) => expect.tiles.test(r.url)));
      assert.deepEqual(errors, []);
      await page.context().close();
    });
  }

  test('a published page takes OpenStreetMap tiles with a Referer, and CARTO tiles when they are refused', async () => {
    const { page: file } = generatePage(withChanges(features, [{ section: M, key: 'MAPTYPE', value: 0 }]), 'published');
    const publishedAt = 'http://karten.example.test/meine_maps/test.html';
    const served = await openPage(browser, file, { publishedAt });
    await served.page.waitForFunction(() => document.querySelectorAll('.leaflet-tile-loaded').length > 0);
    const osm = served.requests.filter((r) => /tile\.openstreetmap\.org/.test(r.url));
    assert.ok(osm.length > 0);
    assert.ok(osm.every((r) => r.referer === 'http://karten.example.test/'), 'the origin goes along as Referer');
    assert.ok(!hostsOf(served.requests).includes('basemaps.cartocdn.com'));
    assert.match(await served.page.locator('.leaflet-control-attribution').textContent(), /OpenStreetMap-Mitwirkende/);
    await served.context.close();

    const refused = await openPage(browser, file, { publishedAt, osmTiles: false });
    await refused.page.waitForFunction(() => document.querySelectorAll('.leaflet-tile-loaded').length > 0);
    assert.ok(hostsOf(refused.requests).includes('basemaps.cartocdn.com'));
    assert.match(await refused.page.locator('.leaflet-control-attribution').textContent(), /CARTO/);
    assert.deepEqual(refused.errors.filter((e) => !/403/.test(e)), []);
    await refused.context.close();
  });

  test('a page whose tiles cannot be loaded still shows and opens its markers', async () => {
    const { page, errors } = await openPage(browser, generatePage(features, 'offline').page, { tiles: false });
    assert.equal(await page.locator('.leaflet-marker-icon.pf-icon').count(), 4);
    await (await markerAt(page, 49.4085, 8.697)).click();
    assert.match(await popupHtml(page), /Zum Ziel/);
    await screenshot(page, 'features-offline');
    // Failed tiles are the browser's own network errors, not script errors.
    assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
    await page.context().close();
  });
});
