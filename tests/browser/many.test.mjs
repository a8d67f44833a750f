// Pages with thousands of markers stay usable: only markers in view become map objects, dense ones are
// grouped while the map is zoomed out, lines of one style are one path, and every marker still opens its
// window.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { generatePage, launch, openPage, readFixture, screenshot, settle, withChanges } from './harness.mjs';

const M = 'MAIN_Test';
const COUNT = 3000;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The page settings of the features page with COUNT markers on a 60 x 50 grid (about 70 m apart), every fifth with a label and
// joined to the next.
function manyMarkers() {
  const changes = [{ section: M, key: 'ZOOM', value: 11 }, { section: M, key: 'USE_LEGEND', value: 0 },
                   { section: 'MARKER_Test', key: 'NUMITEMS', value: COUNT }];
  for (let i = 0; i < COUNT; i++) {
    const lat = (49.39 + Math.floor(i / 60) * 0.0006).toFixed(6);
    const lng = (8.66 + (i % 60) * 0.001).toFixed(6);
    const item = (key, value) => changes.push({ section: M, key: `ITEM${i + 1}_${key}`, value });
    item('KOORD', `${lat},${lng}`);
    item('SHOW', 1);
    item('ICON', i % 2 ? 'blue-dot' : 'red-dot');
    item('ICON_SHADOW', 1);
    item('CENTERVALUE', i === 1530 ? 1 : 0);
    item('CLICK_DESCRIPTION', `Punkt ${i + 1}`);
    item('LABEL_CONTENT', i % 5 === 0 ? `L${i + 1}` : '');
    item('CONNECT_WITH_NEXT', i % 5 === 0 ? 1 : 0);
  }
  const page = readFixture('features.jsonl').filter((e) => !/^ITEM\d+_/.test(e.key));
  return withChanges(page, changes);
}

test(`a page with ${COUNT} markers groups them when zoomed out and shows them when zoomed in`, async () => {
  const { page, errors } = await openPage(browser, generatePage(manyMarkers(), 'many').page);

  // Zoom 12: groups with counts, few map objects, no labels.
  const out = await page.evaluate(() => ({
    groups: [...document.querySelectorAll('.pf-group')].map((g) => Number(g.textContent)),
    singles: document.querySelectorAll('.leaflet-marker-icon.pf-icon').length,
    labels: document.querySelectorAll('.pf-label').length,
    paths: document.querySelectorAll('#map > .leaflet-map-pane > .leaflet-overlay-pane path').length,
    parts: (document.querySelector('#map > .leaflet-map-pane > .leaflet-overlay-pane path')?.getAttribute('d') || '')
      .split('M').length - 1,
  }));
  assert.ok(out.groups.length > 0 && out.groups.length < 400, `groups: ${out.groups.length}`);
  assert.ok(out.groups.every((n) => n >= 2));
  assert.equal(out.groups.reduce((a, b) => a + b, 0) + out.singles, COUNT, 'every marker is in view once');
  assert.equal(out.labels, 0);
  assert.equal(out.paths, 1, 'the lines, all in one style, are one path');
  assert.ok(out.parts > 100, `parts of the path in view: ${out.parts}`);
  await screenshot(page, 'many-grouped');

  // A click on a group zooms in.
  await page.locator('.pf-group').first().click();
  await page.waitForFunction(() => window.map.getZoom() > 12 && !window.map.L._animatingZoom);
  await settle(page);

  // Zoom 17 around the centre marker: single markers with labels, no groups, only those near the view.
  await page.evaluate(() => window.map.setCenter(new GLatLng(49.405, 8.69), 17));
  await page.waitForFunction(() => document.querySelectorAll('.pf-group').length === 0);
  await settle(page);
  const near = await page.evaluate(() => ({
    singles: document.querySelectorAll('.leaflet-marker-icon.pf-icon').length,
    labels: document.querySelectorAll('.pf-label').length,
  }));
  assert.ok(near.singles > 10 && near.singles < 500, `markers near the view: ${near.singles}`);
  assert.ok(near.labels > 0 && near.labels < near.singles);
  await screenshot(page, 'many-zoomed-in');

  // The marker at the centre opens its own window.
  const centre = await page.evaluate(() => {
    const pin = window.map.pfPins.shown.find((p) => p.getLatLng().lat() === 49.405 && p.getLatLng().lng() === 8.69);
    const r = pin.pfLeaf.getElement().getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(centre.x, centre.y);
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  assert.equal(await page.locator('.leaflet-popup-content').textContent(), 'Punkt 1531');
  assert.deepEqual(errors, []);
  await page.context().close();
});

// A visitor who clicks the moment the page has loaded is not made to click again: what is in view stays
// the same object while the view settles (here: the map reports the end of a move between the press and
// the release of the button), and the long table of contents is placed around it. The marker script of
// such a page is long enough to run in parts; its texts keep every letter.
test(`a click at once after the load event opens the window, with all ${COUNT} markers in the table of contents`, async () => {
  const all = [];
  for (let i = 1; i <= COUNT; i++) {
    all.push({ section: M, key: `ITEM${i}_USE_IN_CONTENTTABLE`, value: 1 },
             { section: M, key: `ITEM${i}_INTERNAL_DESCRIPTION`, value: `Punkt ${i}` });
  }
  const contents = (zoom) => withChanges(manyMarkers(), [{ section: M, key: 'USE_LEGEND', value: 1 },
                                                         { section: M, key: 'ZOOM', value: zoom - 1 },
                                                         { section: M, key: 'ITEM1531_CLICK_DESCRIPTION',
                                                           value: 'Punkt 1531 – Grüße' }, ...all]);
  const clickAtLoad = async (file, locate) => {
    const opened = await openPage(browser, file, { atLoad: true });
    const at = await opened.page.evaluate(locate);
    assert.ok(at, 'something to click at the load event');
    await opened.page.mouse.move(at.x, at.y);
    await opened.page.mouse.down();
    await opened.page.evaluate(() => { window.map.L.fire('moveend'); });
    await opened.page.mouse.up();
    return opened;
  };

  // Zoom 17: single markers; the one in the centre opens its click window.
  const near = await clickAtLoad(generatePage(contents(17), 'many-contents').page, () => {
    const pin = window.map.pfPins.shown.find((p) => p.getLatLng().lat() === 49.405 && p.getLatLng().lng() === 8.69);
    const r = pin && pin.pfLeaf.getElement().getBoundingClientRect();
    return r && { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await near.page.waitForFunction(() => [...document.querySelectorAll('.leaflet-popup-content')]
    .some((p) => p.textContent === 'Punkt 1531 – Grüße'), null, { timeout: 5000 });
  // Every row of the table comes, in order, in a box as tall as the map, and its links still move the map.
  await near.page.waitForFunction((n) => document.querySelectorAll('#legende a').length === n, COUNT);
  const table = await near.page.evaluate(() => {
    const links = [...document.querySelectorAll('#legende a')];
    return { first: links[0].textContent, last: links[links.length - 1].textContent,
             boxHeight: document.querySelector('.pf-contents').getBoundingClientRect().height,
             mapHeight: document.getElementById('map').getBoundingClientRect().height };
  });
  assert.deepEqual([table.first, table.last], ['Punkt 1', `Punkt ${COUNT}`]);
  assert.ok(table.boxHeight <= table.mapHeight + 1, `table box ${table.boxHeight} px, map ${table.mapHeight} px`);
  await near.page.evaluate(() => document.querySelectorAll('#legende a')[2999].scrollIntoView());
  await near.page.locator('#legende a').nth(2999).click();
  await near.page.waitForFunction(() => Math.abs(window.map.getCenter().lat() - 49.4194) < 1e-6);
  await screenshot(near.page, 'many-contents');
  assert.deepEqual(near.errors, []);
  await near.context.close();

  // Zoom 12: groups; a click on one the moment the page has loaded zooms in on it.
  const out = await clickAtLoad(generatePage(contents(12), 'many-contents-grouped').page, () => {
    const group = document.querySelector('.pf-group');
    const r = group && group.getBoundingClientRect();
    return r && { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await out.page.waitForFunction(() => window.map.getZoom() > 12, null, { timeout: 5000 });
  assert.deepEqual(out.errors, []);
  await out.context.close();
});

// A marker script long enough to run in parts behaves as one script: its statements run in order, an
// error stops every statement after it, and what follows runs once.
test('a long marker script run in parts stops at its first error, as one script does', async () => {
  const { page, context } = await openPage(browser, generatePage(readFixture('features.jsonl'), 'parts').page);
  const outcome = await page.evaluate(() => new Promise((resolve) => {
    const lines = [];
    for (let i = 1; i <= 30000; i++) lines.push(i === 20000 ? 'var pfT20000 = missing.value;' : `var pfT${i} = ${i};`);
    const holder = document.createElement('script');
    holder.type = 'text/plain';
    holder.text = lines.join('\n');
    document.body.appendChild(holder);
    let finished = 0;
    PinforgeMap.runMarkerScript(holder, () => {
      finished += 1;
      setTimeout(() => resolve({ parts: document.querySelectorAll('script[src^="blob:"]').length, finished,
                                 before: window.pfT19999, after: window.pfT20001, last: window.pfT30000 }), 50);
    });
  }));
  assert.ok(outcome.parts > 1, `parts: ${outcome.parts}`);
  assert.deepEqual([outcome.finished, outcome.before, outcome.after, outcome.last], [1, 19999, undefined, undefined]);
  await context.close();
});
