// Waypoints: a route through the markers from the routing service (answered here), listed in German in
// the route panel; straight lines when the service cannot be reached.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { generatePage, launch, openPage, readFixture, screenshot, withChanges } from './harness.mjs';

const M = 'MAIN_Test';
const entries = withChanges(readFixture('features.jsonl'), [
  { section: M, key: 'SHOW_WAYPOINTS', value: 1 }, { section: M, key: 'SHOW_ROUTINGPANEL', value: 1 },
]);

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// A service answer for the requested points: one leg between each pair, with a few steps.
function routeAnswer(url) {
  const points = decodeURIComponent(new URL(url).pathname.split('/').pop()).split(';').map((p) => p.split(',').map(Number));
  const legs = points.slice(1).map((to, i) => ({
    distance: 850, duration: 150,
    steps: [
      { distance: 400, name: 'Hauptstraße', maneuver: { type: 'depart', modifier: 'right' } },
      { distance: 450, name: '<img src=x onerror="window.injected=1">Plöck', maneuver: { type: 'turn', modifier: 'left' } },
      { distance: 0, name: '', maneuver: { type: 'arrive' } },
    ],
  }));
  const line = [];
  points.forEach(([lng, lat], i) => {
    line.push([lng, lat]);
    if (i + 1 < points.length) line.push([lng, points[i + 1][1]]);
  });
  return { code: 'Ok', routes: [{ distance: 850 * legs.length, duration: 150 * legs.length,
                                   geometry: { type: 'LineString', coordinates: line }, legs }] };
}

describe('waypoints', () => {
  test('route from the service, listed in the route panel', async () => {
    const asked = [];
    const { page, errors, requests } = await openPage(browser, generatePage(entries, 'route').page,
      { router: (url) => { asked.push(url); return routeAnswer(url); } });
    await page.locator('.pf-route-summary').waitFor();

    // Every emitted marker is a waypoint, in marker order, the undrawn one included.
    assert.equal(asked.length, 1);
    assert.match(asked[0], /\/driving\/8\.696000,49\.411000;8\.702000,49\.409000;8\.700000,49\.410000;8\.704000,49\.410500;8\.697000,49\.408500\?/);
    // With waypoints every marker has the default symbol.
    const icons = await page.locator('.leaflet-marker-icon.pf-icon').evaluateAll((els) => els.map((e) => e.src));
    assert.equal(icons.length, 4);
    assert.ok(icons.every((s) => s.startsWith('data:image/svg')));
    assert.ok(!requests.some((r) => /micons\/(red-dot|school)\.png/.test(r.url) && r.url.includes('shadow')));

    assert.equal(await page.locator('path.pf-route-line').count(), 1);
    const panel = page.locator('#route');
    assert.equal(await panel.locator('.pf-route-summary').textContent(), 'Gesamt: 3,4 km, etwa 10 Min.');
    assert.equal(await panel.locator('.pf-route-leg').count(), 4);
    const steps = await panel.locator('.pf-route-steps').first().locator('li').allTextContents();
    assert.deepEqual(steps, ['Starten auf Hauptstraße (400 m)',
                             'Links abbiegen in <img src=x onerror="window.injected=1">Plöck (450 m)',
                             'Wegpunkt 2 erreicht']);
    assert.equal(await panel.locator('img').count(), 0, 'street names are text');
    assert.equal(await page.evaluate(() => window.injected), undefined);
    assert.match(await page.locator('.leaflet-control-attribution').textContent(), /OSRM/);
    await screenshot(page, 'route-panel');
    assert.deepEqual(errors, []);
    await page.context().close();
  });

  test('service unreachable: straight lines and a note', async () => {
    const { page, errors } = await openPage(browser, generatePage(entries, 'route-offline').page);
    await page.locator('#route .pf-route-note', { hasText: 'nicht erreichbar' }).waitFor();
    const line = page.locator('#map > .leaflet-map-pane > .leaflet-overlay-pane path[stroke-dasharray]');
    assert.equal(await line.count(), 1);
    assert.equal(await page.locator('path.pf-route-line').count(), 0);
    assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
    await page.context().close();
  });
});
