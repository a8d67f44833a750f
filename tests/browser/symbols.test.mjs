// The marker editor's symbols on the page: every symbol of the catalogue and its shadow are drawn by the
// page itself, so a page shows them offline and asks no outside host for them; an icon that is in no
// catalogue entry still comes from the icon set's address and falls back to the standard marker.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { shadowFile } from '../../data/icons/icon-files.mjs';
import { generatePage, launch, openPage, ownImage, readFixture, screenshot, withChanges } from './harness.mjs';

const M = 'MAIN_Test';

// The catalogue's icon ids ("pink-pushpin" stands for two captions).
const CATALOGUE_IDS = [
  'poi', 'arts', 'bar', 'blue-dot', 'green-dot', 'ltblue-dot', 'orange-dot', 'pink-dot', 'purple-dot', 'red-dot',
  'yellow-dot', 'blue-pushpin', 'grn-pushpin', 'ltblu-pushpin', 'pink-pushpin', 'purple-pushpin', 'red-pushpin',
  'ylw-pushpin', 'blue', 'lightblue', 'orange', 'pink', 'purple', 'red', 'yellow', 'bus', 'cabs', 'camera',
  'campfire', 'campground', 'caution', 'coffeehouse', 'convienancestore', 'cycling', 'dollar', 'drinking_water',
  'earthquake', 'electronics', 'euro', 'fallingrocks', 'ferry', 'firedept', 'fishing', 'flag', 'gas', 'golfer',
  'grocerystore', 'helicopter', 'hiker', 'homegardenbusiness', 'horsebackriding', 'hospitals', 'hotsprings', 'info',
  'info_circle', 'landmarks-jp', 'lodging', 'man', 'marina', 'mechanic', 'motorcycling', 'msmarker', 'parkinglot',
  'partly_cloudy', 'pharmacy-us', 'picnic', 'plane', 'police', 'postoffice-jp', 'postoffice-us', 'question', 'rail',
  'rain', 'rangerstation', 'realestate', 'recycle', 'restaurant', 'sailing', 'salon', 'shopping', 'ski', 'snack_bar',
  'snowflake_simple', 'sportvenue', 'subway', 'sunny', 'swimming', 'toilets', 'trail', 'tram', 'tree', 'truck',
  'volcano', 'water', 'waterfalls', 'webcam', 'wheel_chair_accessible', 'woman', 'yen',
];

// The features page with one marker per { icon, shadow } on a grid of `columns` columns, all in the
// table of contents with their symbols.
function pageWith(markers, columns, extra = []) {
  const changes = [{ section: M, key: 'ZOOM', value: 14 }, { section: M, key: 'MAPTYPE', value: 0 },
                   { section: M, key: 'WIDTH', value: 760 }, { section: M, key: 'HEIGHT', value: 560 },
                   { section: 'MARKER_Test', key: 'NUMITEMS', value: markers.length }, ...extra];
  const rows = Math.ceil(markers.length / columns);
  const middle = Math.min(Math.floor(rows / 2) * columns + Math.floor(columns / 2), markers.length - 1);
  markers.forEach((marker, i) => {
    const lat = (49.41 - Math.floor(i / columns) * 0.0013).toFixed(6);
    const lng = (8.69 + (i % columns) * 0.0019).toFixed(6);
    const item = (key, value) => changes.push({ section: M, key: `ITEM${i + 1}_${key}`, value });
    item('KOORD', `${lat},${lng}`);
    item('INTERNAL_DESCRIPTION', marker.icon || '(Standard)');
    item('SHOW', 1);
    item('SHOWICON', 1);
    item('ICON', marker.icon);
    item('ICON_SHADOW', marker.shadow === false ? 0 : 1);
    item('CENTERVALUE', i === middle ? 1 : 0);
    item('USE_IN_CONTENTTABLE', 1);
    item('CATEGORY', '');
    item('LABEL_CONTENT', '');
    item('CONNECT_WITH_NEXT', 0);
  });
  const page = readFixture('features.jsonl').filter((e) => !/^ITEM\d+_/.test(e.key));
  return withChanges(page, changes);
}

// Every placed marker with its image and shadow as the browser holds them, in marker order.
async function placedMarkers(page) {
  return page.evaluate(() => window.map.pfPins.shown.slice().sort((a, b) => a.pfSlot - b.pfSlot).map((pin) => {
    const image = pin.pfLeaf._icon;
    const shadow = pin.pfLeaf._shadow;
    return {
      src: image.getAttribute('src'), width: image.complete ? image.naturalWidth : -1,
      fallback: image.classList.contains('pf-icon-fallback'),
      shadow: shadow ? shadow.getAttribute('src') : null, shadowWidth: shadow && shadow.complete ? shadow.naturalWidth : -1,
      shadowShown: !!shadow && shadow.style.display !== 'none',
    };
  }));
}

async function legendImages(page) {
  return page.locator('#legende').evaluateAll((cells) => cells.map((cell) => {
    const image = cell.closest('tr').querySelector('img');
    return { src: image.getAttribute('src'), width: image.complete ? image.naturalWidth : -1 };
  }));
}

const iconRequests = (requests) => requests.map((r) => r.url).filter((url) => /\/mapfiles\/ms\/micons\//.test(url));

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

describe('symbols', () => {
  test('offline, each kind of symbol shows its own image and shadow; an unknown icon falls back', async () => {
    const markers = [
      { icon: 'red-dot' }, { icon: 'grn-pushpin' }, { icon: 'pink-pushpin' }, { icon: 'yellow' }, { icon: 'poi' },
      { icon: 'msmarker' }, { icon: 'wheel_chair_accessible', shadow: false }, { icon: '' }, { icon: 'school' },
      { icon: 'Red-Dot' },
    ];
    // Not in the catalogue: school and Red-Dot (ids are exact); Red-Dot's shadow is the shared one, drawn here.
    const unknown = new Set(['school', 'Red-Dot']);
    const { page, errors, requests } = await openPage(browser, generatePage(pageWith(markers, 3), 'symbols').page,
                                                      { icons: false, tiles: false });
    await page.waitForFunction(() => document.querySelectorAll('.pf-icon-fallback').length === 2);
    const placed = await placedMarkers(page);
    assert.equal(placed.length, markers.length);
    const standard = await page.evaluate(() => PinforgeMap.defaultPinImage);

    for (const [i, { icon, shadow }] of markers.entries()) {
      const seen = placed[i];
      if (unknown.has(icon)) {
        assert.deepEqual([seen.src, seen.fallback, seen.shadowShown], [standard, true, false], icon);
        continue;
      }
      const own = icon ? await ownImage(page, `${icon}.png`) : standard;
      assert.equal(seen.src, own, `${icon}: its own image`);
      assert.equal(seen.fallback, false, icon);
      assert.equal(seen.width, icon ? 32 : 20, `${icon}: image drawn`);
      if (shadow === false) {
        assert.equal(seen.shadow, null, `${icon}: no shadow asked for`);
      } else if (icon) {
        assert.equal(seen.shadow, await ownImage(page, shadowFile(icon)), `${icon}: its shadow`);
        assert.equal(seen.shadowWidth, 59, `${icon}: shadow drawn`);
      }
    }
    // Dots, pushpins and standard markers share one shadow; pink-pushpin and the signs have their own.
    assert.equal(placed[0].shadow, placed[1].shadow);
    assert.notEqual(placed[2].shadow, placed[0].shadow);
    assert.notEqual(placed[4].shadow, placed[0].shadow);

    // The table of contents shows the same images; an empty icon is shown as red-dot.
    const legend = await legendImages(page);
    const expected = await Promise.all(markers.map((m) => (unknown.has(m.icon) ? null
      : ownImage(page, `${m.icon || 'red-dot'}.png`))));
    legend.forEach((image, i) => {
      if (expected[i] === null) {
        assert.ok(image.src.endsWith(`/mapfiles/ms/micons/${markers[i].icon}.png`), image.src);
      } else {
        assert.deepEqual(image, { src: expected[i], width: 32 }, `legend row ${i + 1}`);
      }
    });

    // Only the unknown icon was asked of the icon set's host.
    assert.deepEqual([...new Set(iconRequests(requests).map((url) => url.split('/').pop()))].sort(),
                     ['Red-Dot.png', 'school.png', 'school.shadow.png']);
    assert.deepEqual(errors.filter((e) => e.startsWith('pageerror')), []);
    await screenshot(page, 'symbols-kinds');
  });

  test('all symbols of the catalogue are distinct, drawn and need no outside host', async () => {
    const markers = [{ icon: '' }, ...CATALOGUE_IDS.map((icon) => ({ icon }))];
    const { page, errors, requests } = await openPage(browser, generatePage(pageWith(markers, 13), 'symbols-all').page,
                                                      { icons: false, tiles: false });
    const placed = await placedMarkers(page);
    assert.equal(placed.length, markers.length);
    const broken = placed.filter((p, i) => i > 0 && (p.width !== 32 || p.shadowWidth !== 59 || p.fallback))
      .map((p) => markers[placed.indexOf(p)].icon);
    assert.deepEqual(broken, [], 'symbols whose image or shadow is not drawn');
    assert.equal(new Set(placed.slice(1).map((p) => p.src)).size, CATALOGUE_IDS.length, 'one image per id');
    const legend = await legendImages(page);
    assert.equal(legend.length, markers.length);
    assert.deepEqual(legend.filter((image) => image.width !== 32), [], 'legend images drawn');
    assert.deepEqual(iconRequests(requests), []);
    assert.deepEqual(errors.filter((e) => e.startsWith('pageerror')), []);
    await screenshot(page, 'symbols-all');
  });
});
