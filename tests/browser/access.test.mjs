// The page without a mouse and without sight: every marker in view is reached with Tab in list order and
// named by its description, Enter or Space opens its window with the focus in it, Escape closes it and
// gives the focus back; an entry of the table of contents opens its marker's window; landmarks with German
// names; and an accessibility scan (axe-core) finds nothing serious.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import {
  generatePage, generateSamplePage, launch, markerAt, openPage, readFixture, settle, withChanges,
} from './harness.mjs';

const M = 'MAIN_Test';
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The features page with everything on: search field, waypoints with the route panel, and markers named
// each way: by the table of contents (1, 2), by the mouse-over text (3), by the coordinate (6).
const richest = withChanges(readFixture('features.jsonl'), [
  { section: M, key: 'USE_LOCALSEARCH', value: 1 }, { section: M, key: 'LOCALSEARCH_SHOW_LATLNG', value: 1 },
  { section: M, key: 'LOCALSEARCH_INFOTEXT', value: '<b>Beispiele:</b> Heidelberg' },
  { section: M, key: 'SHOW_ROUTINGPANEL', value: 1 }, { section: M, key: 'SHOW_WAYPOINTS', value: 1 },
  { section: M, key: 'ITEM3_USE_IN_CONTENTTABLE', value: 0 },
  { section: M, key: 'ITEM3_OVER_DESCRIPTION', value: 'Über der <Mitte>\nzweite Zeile' },
  { section: M, key: 'ITEM6_USE_IN_CONTENTTABLE', value: 0 },
]);

const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return { tag: el.tagName, name: el.getAttribute('aria-label') || el.getAttribute('alt') || el.textContent.trim(),
           marker: el.classList.contains('leaflet-marker-icon'), inWindow: !!el.closest('.leaflet-popup') };
});

async function tabUntil(page, done, limit = 40) {
  for (let i = 0; i < limit; i++) {
    await page.keyboard.press('Tab');
    const now = await focused(page);
    if (done(now)) return now;
  }
  throw new Error(`not reached within ${limit} presses of Tab`);
}

async function openWindow(page) {
  await page.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  return page.locator('.leaflet-popup-content').textContent();
}

async function scan(page) {
  await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

describe('keyboard', () => {
  test('Tab reaches the markers in list order; Enter and Space open a window, Escape returns the focus', async () => {
    const { page, errors } = await openPage(browser, generateSamplePage('keys'));
    const first = await tabUntil(page, (f) => f.marker);
    assert.equal(first.name, 'Alte Universität');
    const names = [first.name];
    for (let i = 1; i < 12; i++) {
      await page.keyboard.press('Tab');
      names.push((await focused(page)).name);
    }
    assert.deepEqual(names, await page.locator('#legende a').allTextContents(), 'the order of the list');

    // On the last marker and, after Shift+Tab, on the one before it.
    for (const key of ['Enter', ' ']) {
      if (key === ' ') await page.keyboard.press('Shift+Tab');
      const marker = await focused(page);
      await page.keyboard.press(key);
      assert.notEqual(await openWindow(page), '');
      const inside = await page.evaluate(() => {
        const dialog = document.activeElement.closest('[role=dialog]');
        return dialog && { name: dialog.getAttribute('aria-label'),
                           described: document.getElementById(dialog.getAttribute('aria-describedby')).textContent };
      });
      assert.equal(inside.name, marker.name, 'the window holds the focus and is named by its marker');
      assert.equal(inside.described, await page.locator('.leaflet-popup-content').textContent());
      await page.keyboard.press('Escape');
      await page.locator('.leaflet-popup').waitFor({ state: 'detached' });
      assert.deepEqual(await focused(page), marker, 'the focus is back on the marker');
    }
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('an entry of the table of contents moves the map and opens its marker\'s window', async () => {
    const { page, errors } = await openPage(browser, generateSamplePage('toc'));
    await page.locator('#legende a', { hasText: 'Heidelberger Schloss' }).focus();
    await page.keyboard.press('Enter');
    assert.match(await openWindow(page), /Heidelberger Schloss.*Großen Fass/);
    const view = await page.evaluate(() => [window.map.getCenter().toUrlValue(6), window.map.getZoom()]);
    assert.deepEqual(view, ['49.410629,8.715508', 17], 'centred on the marker, the window fits beside it');
    assert.equal((await focused(page)).inWindow, true);
    // Tab goes on inside the window (its route form), Escape returns to the entry.
    await page.keyboard.press('Tab');
    assert.equal((await focused(page)).inWindow, true);
    await page.keyboard.press('Escape');
    await page.locator('.leaflet-popup').waitFor({ state: 'detached' });
    assert.equal((await focused(page)).name, 'Heidelberger Schloss');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('a group of markers is a button that zooms in, and the focus stays on the map', async () => {
    const changes = [{ section: 'MARKER_Test', key: 'NUMITEMS', value: 400 }, { section: M, key: 'ZOOM', value: 11 },
                     { section: M, key: 'USE_LEGEND', value: 0 }];
    for (let i = 0; i < 400; i++) {
      const item = (key, value) => changes.push({ section: M, key: `ITEM${i + 1}_${key}`, value });
      item('KOORD', `${(49.40 + Math.floor(i / 20) * 0.001).toFixed(6)},${(8.68 + (i % 20) * 0.001).toFixed(6)}`);
      item('SHOW', 1);
    }
    const entries = withChanges(readFixture('features.jsonl').filter((e) => !/^ITEM\d+_/.test(e.key)), changes);
    const { page, errors } = await openPage(browser, generatePage(entries, 'groups').page);
    const group = await tabUntil(page, (f) => f.name.includes('Markierungen'));
    assert.match(group.name, /^\d+ Markierungen – zum Vergrößern klicken$/);
    const zoom = await page.evaluate(() => window.map.getZoom());
    await page.keyboard.press('Enter');
    await page.waitForFunction((z) => window.map.getZoom() > z, zoom);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'map');
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('screen readers', () => {
  test('markers are named by their description, landmarks and controls by German names', async () => {
    const { page, errors } = await openPage(browser, generatePage(richest, 'names').page);
    await settle(page);
    const names = await page.evaluate(() => window.map.pfPins.shown.map((p) => p.pfLeaf.getElement().alt));
    assert.deepEqual(names, ['Erster Punkt', 'Zweiter Punkt', 'Über der <Mitte> zweite Zeile',
                             'Markierung bei 49.4085, 8.697']);
    const landmarks = await page.evaluate(() => [...document.querySelectorAll('[role=region], [role=navigation], ' +
                                                                              '[role=search], main')]
      .map((e) => `${e.getAttribute('role') || e.tagName.toLowerCase()}: ${e.getAttribute('aria-label') || ''}`));
    assert.deepEqual(landmarks.sort(), ['main: ', 'navigation: Inhaltsverzeichnis', 'region: Karte', 'region: Route',
                                        'search: Ortssuche']);
    assert.equal(await page.getAttribute('html', 'lang'), 'de');
    assert.match(await page.locator('#' + await page.getAttribute('#map', 'aria-describedby')).textContent(),
                 /Pfeiltasten/);
    assert.deepEqual(await scan(page), []);

    // A click window is read out, a mouse-over window is not.
    const said = () => page.evaluate(() => (document.getElementById('pf-announce') || {}).textContent || '');
    const first = await markerAt(page, 49.411, 8.696);
    await first.hover();
    await openWindow(page);
    await page.waitForTimeout(100);
    assert.equal(await said(), '');
    await first.click();
    await page.waitForFunction(() => /^Fett/.test(document.getElementById('pf-announce').textContent));
    assert.equal(await said(), "Fett Größe 'zitiert' C:\\Pfad\\ und €");
    // The routing service is not answered here: the route panel says so, the browser logs the refusal.
    assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
    await page.context().close();
  });

  test('markers in view at the start are named by a long table of contents placed after the map', async () => {
    const count = 1200;
    const changes = [{ section: 'MARKER_Test', key: 'NUMITEMS', value: count }, { section: M, key: 'ZOOM', value: 16 }];
    for (let i = 0; i < count; i++) {
      const item = (key, value) => changes.push({ section: M, key: `ITEM${i + 1}_${key}`, value });
      // The last ten lie around the centre, all others far away.
      const near = i >= count - 10;
      const lat = near ? 49.41 : 40 + i * 0.01;
      const lng = near ? 8.70 + (i - count + 10) * 0.0004 : 0.5;
      item('KOORD', `${lat.toFixed(6)},${lng.toFixed(6)}`);
      item('SHOW', 1);
      item('INTERNAL_DESCRIPTION', `Eintrag ${i + 1}`);
      item('CENTERVALUE', i === count - 5 ? 1 : 0);
    }
    const entries = withChanges(readFixture('features.jsonl').filter((e) => !/^ITEM\d+_/.test(e.key)), changes);
    const { page, errors } = await openPage(browser, generatePage(entries, 'longtoc').page);
    await page.waitForFunction((n) => document.querySelectorAll('#legende a').length === n, count);
    await page.waitForFunction(() => window.map.pfPins.shown.every((p) => /^Eintrag/.test(p.pfLeaf.getElement().alt)),
                               undefined, { timeout: 10000 });
    const names = await page.evaluate(() => window.map.pfPins.shown.map((p) => p.pfLeaf.getElement().alt));
    assert.deepEqual(names, Array.from({ length: 10 }, (_, k) => `Eintrag ${count - 9 + k}`));
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('the sample page has no serious finding, with a window open as well', async () => {
    const { page, errors } = await openPage(browser, generateSamplePage('axe'));
    assert.deepEqual(await scan(page), []);
    await page.locator('#legende a', { hasText: 'Heidelberger Schloss' }).click();
    await openWindow(page);
    assert.deepEqual(await scan(page), []);
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});
