// The page on a phone (390 x 844, touch): no sideways scrolling, the table of contents below the map, text
// readable without zooming, a tap opens a window, two fingers zoom; the IFrame sample page embeds the map
// just as well. And printed: the map as on the screen with the table of contents below, no controls.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  PHONE, generatePage, generateSamplePage, launch, markerAt, openPage, programDir, readFixture, screenshot, settle,
  withChanges,
} from './harness.mjs';

const M = 'MAIN_Test';
const F = 'FTP_Test';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The features page with 200 markers in the table of contents, ten groups of twenty, on a grid around the
// centre.
function legendOf200() {
  const changes = [{ section: 'MARKER_Test', key: 'NUMITEMS', value: 200 }];
  for (let i = 0; i < 200; i++) {
    const item = (key, value) => changes.push({ section: M, key: `ITEM${i + 1}_${key}`, value });
    item('KOORD', `${(49.404 + Math.floor(i / 20) * 0.0012).toFixed(6)},${(8.688 + (i % 20) * 0.0012).toFixed(6)}`);
    item('SHOW', 1);
    item('ICON', ['red-dot', 'blue-dot', 'green-dot'][i % 3]);
    item('INTERNAL_DESCRIPTION', `Ort Nummer ${i + 1} mit einem längeren Namen`);
    item('CATEGORY', i % 20 === 0 ? `Bereich ${i / 20 + 1}` : '');
    item('CLICK_DESCRIPTION', `Fenster von Ort ${i + 1}`);
  }
  return withChanges(readFixture('features.jsonl').filter((e) => !/^ITEM\d+_/.test(e.key)), changes);
}

// Where the map and the table of contents lie on the page, and what would scroll sideways.
async function layout(page) {
  return page.evaluate(() => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top + scrollY, bottom: r.bottom + scrollY, width: r.width };
    };
    const toc = document.querySelector('[role=navigation][aria-label=Inhaltsverzeichnis]');
    return {
      screen: innerWidth,
      pageWidth: Math.max(document.documentElement.scrollWidth, document.body.scrollWidth),
      map: box(document.getElementById('map')),
      toc: toc && box(toc),
      entryFont: parseFloat(getComputedStyle(document.querySelector('#legende a')).fontSize),
      entryHeight: document.querySelector('#legende a').getBoundingClientRect().height,
    };
  });
}

function assertPhoneLayout(at) {
  assert.ok(at.pageWidth <= at.screen, `page ${at.pageWidth} px wide on a ${at.screen} px screen`);
  assert.ok(at.map.left >= 0 && at.map.right <= at.screen && at.map.width >= at.screen - 24,
            `map from ${at.map.left} to ${at.map.right}`);
  assert.ok(at.map.top < PHONE.viewport.height / 3, 'the map starts on the first screen');
  assert.ok(at.toc, 'table of contents');
  assert.ok(at.toc.top >= at.map.bottom, 'table of contents below the map');
  assert.ok(at.toc.left >= 0 && at.toc.right <= at.screen);
  assert.ok(at.entryFont >= 15, `entries in ${at.entryFont} px`);
  assert.ok(at.entryHeight >= 28, `entries ${at.entryHeight} px high, a finger's target`);
}

async function popupText(page) {
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  return page.locator('.leaflet-popup-content').textContent();
}

// Two fingers moving apart on the map through the browser's own touch input.
async function spread(page) {
  const r = await page.locator('#map').boundingBox();
  const x = r.x + r.width / 2;
  const y = r.y + r.height / 2;
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, d) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: x - d, y, id: 1 }, { x: x + d, y, id: 2 }],
  });
  await touch('touchStart', 20);
  for (let d = 30; d <= 120; d += 10) await touch('touchMove', d);
  await touch('touchEnd', 120);
}

// Whether the open window lies within the map, and which controls cover it.
async function windowPlace(page) {
  await page.waitForFunction(() => !window.map.L._panAnim || !window.map.L._panAnim._inProgress);
  return page.evaluate(() => {
    const box = (el) => el.getBoundingClientRect();
    const win = box(document.querySelector('.leaflet-popup-content-wrapper'));
    const map = box(document.getElementById('map'));
    const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    return { inside: win.left >= map.left && win.right <= map.right && win.top >= map.top,
             covered: [...document.querySelectorAll('.leaflet-top .leaflet-control')]
               .filter((c) => overlaps(box(c), win)).map((c) => c.className) };
  });
}

describe('on a phone', () => {
  test('the sample page fits the screen, a tap opens a window, two fingers zoom', async () => {
    const { page, errors } = await openPage(browser, generateSamplePage('phone'), { device: PHONE });
    assertPhoneLayout(await layout(page));
    await screenshot(page, 'phone-sample');

    await (await markerAt(page, 49.410629, 8.715508)).tap();
    assert.match(await popupText(page), /Heidelberger Schloss/);
    assert.deepEqual(await windowPlace(page), { inside: true, covered: [] });
    // A screen reader says the tapped window's text.
    await page.waitForFunction(() => /Heidelberger Schloss/.test(document.getElementById('pf-announce').textContent));
    await screenshot(page, 'phone-sample-window');

    const zoom = await page.evaluate(() => window.map.getZoom());
    await spread(page);
    await page.waitForFunction((z) => window.map.getZoom() > z && !window.map.L._animatingZoom, zoom);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a page with 200 entries in its table of contents', async () => {
    const { page, errors } = await openPage(browser, generatePage(legendOf200(), 'phone200').page, { device: PHONE });
    const at = await layout(page);
    assertPhoneLayout(at);
    assert.equal(await page.locator('#legende a').count(), 200);
    await screenshot(page, 'phone-200');

    await (await markerAt(page, 49.4052, 8.6892)).tap();
    assert.equal(await popupText(page), 'Fenster von Ort 22');

    // An entry far down the list brings the map back into sight with its marker's window open.
    await page.locator('#legende a', { hasText: 'Ort Nummer 187 mit' }).tap();
    assert.equal(await popupText(page), 'Fenster von Ort 187');
    const map = await page.locator('#map').boundingBox();
    assert.ok(map.y >= 0 && map.y + map.height <= PHONE.viewport.height, `map at ${map.y} after the entry`);
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('on its side, an entry of the table of contents opens its window clear of the controls', async () => {
    const sideways = { ...PHONE, viewport: { width: PHONE.viewport.height, height: PHONE.viewport.width } };
    const { page, errors } = await openPage(browser, generateSamplePage('sideways'), { device: sideways });
    const at = await layout(page);
    assert.ok(at.pageWidth <= at.screen && at.toc.top >= at.map.bottom);
    await page.locator('#legende a', { hasText: 'Heidelberger Schloss' }).tap();
    assert.match(await popupText(page), /Heidelberger Schloss/);
    assert.deepEqual(await windowPlace(page), { inside: true, covered: [] });
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the IFrame sample page embeds the map within the screen', async () => {
    const template = path.join(programDir, 'template', 'iframe_beispiel.html');
    const { dir } = generatePage(withChanges(readFixture('features.jsonl'), [
      { section: F, key: 'CREATE_IFRAME', value: 1 }, { section: F, key: 'IFRAME_TEMPLATE', value: template },
      { section: F, key: 'FILENAME', value: 'out.html' },
    ]), 'phoneframe');
    const { page, errors } = await openPage(browser, path.join(dir, 'out2.html'), { device: PHONE, noMap: true });
    const frame = await (await page.locator('iframe').elementHandle()).contentFrame();
    await frame.waitForFunction(() => window.map && window.map.L && window.map.L._loaded);
    const outer = await page.evaluate(() => ({
      screen: innerWidth, pageWidth: document.documentElement.scrollWidth,
      frame: document.querySelector('iframe').getBoundingClientRect().toJSON(),
    }));
    assert.ok(outer.pageWidth <= outer.screen);
    assert.ok(outer.frame.left >= 0 && outer.frame.right <= outer.screen);
    assert.ok(outer.frame.height <= PHONE.viewport.height, 'the frame fits the screen\'s height');
    const inner = await frame.evaluate(() => ({
      screen: innerWidth, pageWidth: document.documentElement.scrollWidth,
      map: document.getElementById('map').getBoundingClientRect().toJSON(),
    }));
    assert.ok(inner.pageWidth <= inner.screen && inner.map.right <= inner.screen, JSON.stringify(inner));
    await screenshot(page, 'phone-iframe');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

// The sample page's map is 760 x 540 with a border: beside the table of contents where both fit, above
// it where they do not, always within the window.
const widths = [
  { screen: 1280, map: [762, 542], tocBeside: true },
  { screen: 900, map: [762, 542], tocBeside: false },
  { screen: 700, map: [680, 542], tocBeside: false },
];
for (const { screen, map, tocBeside } of widths) {
  test(`a window ${screen} pixels wide: map ${map.join(' x ')}, table of contents ${tocBeside ? 'beside' : 'below'} it`,
       async () => {
         const { page, errors } = await openPage(browser, generateSamplePage('width'),
                                                 { device: { viewport: { width: screen, height: 900 } } });
         const at = await layout(page);
         const size = await page.evaluate(() => {
           const r = document.getElementById('map').getBoundingClientRect();
           return [Math.round(r.width), Math.round(r.height)];
         });
         assert.ok(at.pageWidth <= at.screen, `page ${at.pageWidth} px wide`);
         assert.deepEqual(size, map);
         assert.equal(at.toc.top >= at.map.bottom, !tocBeside);
         assert.equal(at.toc.left >= at.map.right, tocBeside);
         assert.deepEqual(errors, []);
         await page.context().close();
       });
}

test('printed: the map as on the screen, the table of contents below, no controls', async () => {
  const { page, errors } = await openPage(browser, generateSamplePage('print'));
  const screenMap = await page.locator('#map').boundingBox();
  await page.emulateMedia({ media: 'print' });
  await settle(page);
  const at = await layout(page);
  assert.deepEqual([Math.round(at.map.width), Math.round(at.map.right - at.map.left)],
                   [Math.round(screenMap.width), Math.round(screenMap.width)]);
  assert.ok(at.toc.top >= at.map.bottom, 'table of contents below the map');
  const shown = await page.evaluate(() => [...document.querySelectorAll('.leaflet-control')]
    .filter((c) => getComputedStyle(c).display !== 'none').map((c) => c.className));
  assert.deepEqual(shown, ['leaflet-control-attribution leaflet-control']);
  assert.ok((await page.pdf({ format: 'A4' })).length > 10000);
  assert.deepEqual(errors, []);
  await page.context().close();
});
