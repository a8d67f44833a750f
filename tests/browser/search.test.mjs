// The search field: the geocoder (answered here) finds places, the hits are listed as text below the map,
// the first one is shown with its coordinate, and a click on the map shows the coordinate there.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { generatePage, launch, mapState, openPage, readFixture, screenshot, withChanges } from './harness.mjs';

const M = 'MAIN_Test';
const entries = withChanges(readFixture('features.jsonl'), [
  { section: M, key: 'USE_LOCALSEARCH', value: 1 },
  { section: M, key: 'LOCALSEARCH_SHOW_LATLNG', value: 1 },
  { section: M, key: 'LOCALSEARCH_SHOW_LATLNG_ONCLICK', value: 1 },
  { section: M, key: 'LOCALSEARCH_INFOTEXT', value: '<b>Beispiele:</b><br>Heidelberg' },
]);

const HITS = [
  { display_name: 'Heidelberg, Baden-Württemberg, Deutschland', lat: '49.4093582', lon: '8.694724',
    boundingbox: ['49.3520', '49.4596', '8.5731', '8.7946'] },
  { display_name: '<img src=x onerror="window.injected=1">Heidelberg-Süd', lat: '49.3901', lon: '8.6802' },
  { display_name: 'ohne Koordinate', lat: 'x', lon: '' },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function search(page, text) {
  await page.locator('.pf-search input[type=search]').fill(text);
  await page.locator('.pf-search button', { hasText: 'Suchen' }).click();
}

describe('search field', () => {
  test('finds places, lists them as text, shows the first with its coordinate', async () => {
    const asked = [];
    const { page, errors } = await openPage(browser, generatePage(entries, 'search').page,
      { geocoder: (url) => { asked.push(new URL(url)); return HITS; } });
    assert.equal(await page.locator('#ls_description').innerHTML(), '<b>Beispiele:</b><br>Heidelberg');
    assert.equal(await page.locator('.pf-search input').getAttribute('placeholder'), 'Ort oder Adresse suchen');

    await search(page, 'Heidelberg');
    await page.locator('#results .pf-search-hit').first().waitFor();
    assert.equal(asked.length, 1);
    assert.equal(asked[0].searchParams.get('q'), 'Heidelberg');
    assert.equal(asked[0].searchParams.get('accept-language'), 'de');
    assert.equal(asked[0].searchParams.get('format'), 'jsonv2');

    const hits = await page.locator('#results .pf-search-hit').allTextContents();
    assert.deepEqual(hits, [HITS[0].display_name, HITS[1].display_name], 'the hit without coordinate is left out');
    assert.equal(await page.locator('#results img').count(), 0);
    assert.match(await page.locator('#results').textContent(), /Suchergebnisse für „Heidelberg“/);
    assert.equal(await page.locator('#show_latlng').textContent(), 'Koordinate: 49.409358,8.694724');
    await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
    assert.equal(await page.locator('.leaflet-popup-content b').textContent(), HITS[0].display_name);
    assert.equal(await page.locator('.pf-label-box', { hasText: '49.409358,8.694724' }).count(), 1);
    const centre = await mapState(page);
    assert.ok(Math.abs(centre.lat - 49.4058) < 0.01 && Math.abs(centre.lng - 8.6838) < 0.01);
    await screenshot(page, 'search-hit');

    // The second hit, chosen from the list; its markup stays text.
    await page.locator('#results .pf-search-hit').nth(1).click();
    assert.equal(await page.locator('#show_latlng').textContent(), 'Koordinate: 49.390100,8.680200');
    await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
    assert.equal(await page.locator('.leaflet-popup-content b').textContent(), HITS[1].display_name);
    assert.equal(await page.locator('.leaflet-popup-content img').count(), 0);
    assert.equal(await page.evaluate(() => window.injected), undefined);
    assert.equal(await page.locator('.leaflet-marker-icon.pf-icon[title^="<img"]').count(), 1, 'one result marker');

    // A click on the map shows the coordinate of the point clicked.
    await page.locator('.leaflet-popup-close-button').click();
    const box = await page.locator('#map').boundingBox();
    const clicked = await page.evaluate(() => window.map.L.containerPointToLatLng([120, 300]));
    await page.mouse.click(box.x + 120, box.y + 300);
    await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
    const shown = (await page.locator('#show_latlng').textContent()).match(/^Koordinate: ([\d.]+),([\d.]+)$/);
    assert.ok(shown && Math.abs(shown[1] - clicked.lat) < 1e-4 && Math.abs(shown[2] - clicked.lng) < 1e-4,
              `${shown} for ${JSON.stringify(clicked)}`);
    assert.match(await page.locator('.leaflet-popup-content').textContent(), /^Koordinate:\d+\.\d{6},\d+\.\d{6}$/);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('no hits and an unreachable geocoder are said in German', async () => {
    let answer = [];
    const { page, errors } = await openPage(browser, generatePage(entries, 'search-none').page,
      { geocoder: () => answer });
    await search(page, 'Nirgendwo');
    await page.locator('#results', { hasText: 'Keine Treffer für „Nirgendwo“.' }).waitFor();
    answer = null;
    await search(page, 'Heidelberg');
    await page.locator('#results', { hasText: 'Die Suche ist zurzeit nicht erreichbar.' }).waitFor();
    assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
    await page.context().close();
  });
});
