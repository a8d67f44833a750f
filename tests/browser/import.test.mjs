// What a newcomer's own files make: a spreadsheet of ten shop addresses in Heidelberg (placed through a
// geocoding server of the test's own, never the public one), a second sheet with coordinates, and the
// placemarks, points and waypoints of a KML, a GeoJSON and a GPX file, imported with pinforge-cli into the
// sample configuration and shown on its page, every place at its own position.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { cli, launch, markerAt, openPage, programDir, screenshot, settle } from './harness.mjs';

const data = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'data', 'vorn_db');
const run = promisify(execFile);

// Where the test's geocoder puts the shops of the spreadsheet, by street.
const shops = {
  'Hauptstraße 12': [49.41234, 8.70412], 'Hauptstraße 98': [49.41117, 8.70851],
  'Untere Straße 7': [49.41272, 8.70994], 'Hauptstraße 115': [49.41152, 8.70942],
  'Plöck 43': [49.40951, 8.70359], 'Bergheimer Straße 21': [49.40819, 8.68962],
  'Rohrbacher Straße 55': [49.40022, 8.6912], 'Brückenstraße 30': [49.41634, 8.69953],
  'Handschuhsheimer Landstraße 4': [49.41921, 8.69548], 'Rathausstraße 2': [49.38045, 8.66471],
};
const mapFilePlaces = [
  [49.4121, 8.7101], [49.4075, 8.6955],                                 // the sheet "Märkte"
  [49.399, 8.7275], [49.3978, 8.6943], [49.3905, 8.758],               // KML placemarks
  [49.410629, 8.715508], [49.4133, 8.7068], [49.4246, 8.7169],         // GeoJSON points
  [49.4093, 8.6939], [49.3967, 8.6723], [49.3845, 8.706],              // GPX waypoints
];

let browser;
let server;
let geocoderUrl;
const asked = [];
before(async () => {
  browser = await launch();
  server = http.createServer((request, response) => {
    const query = new URL(request.url, 'http://localhost').searchParams;
    asked.push(query.get('street'));
    const hit = shops[query.get('street')];
    response.setHeader('Content-Type', 'application/json; charset=utf-8');
    response.end(JSON.stringify(hit ? [{ lat: String(hit[0]), lon: String(hit[1]), display_name: query.get('street') }] : []));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  geocoderUrl = `http://127.0.0.1:${server.address().port}/search`;
});
after(async () => { await browser.close(); server.close(); });

test('shops by address and places from map files stand at their own places on the page', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pinforge-import-'));
  const pinforge = (...args) => run(cli, ['--settings-dir', dir, '--program-dir', programDir, ...args], { encoding: 'utf8' });
  const config = (await pinforge('config', 'list')).stdout.split('\n')[0];
  const imports = [
    [['--source', path.join(data, 'geschaefte.xlsx')], 10],
    [['--source', path.join(data, 'geschaefte.ods'), '--sheet', 'Märkte'], 2],
    [['--source', path.join(data, 'wanderung.kml')], 3],
    [['--source', path.join(data, 'aussichtspunkte.geojson')], 3],
    [['--source', path.join(data, 'radtour.gpx')], 3],
  ];
  for (const [args, count] of imports) {
    const { stdout } = await pinforge('import', '--config', config, '--geocoder', geocoderUrl, ...args);
    assert.match(stdout, new RegExp(`^${count} Markierungen hinzugefügt, 0 Datensätze übersprungen\\.`), args.join(' '));
  }
  assert.equal(asked.length, 10, 'each shop asked once');

  const page = (await pinforge('generate', '--no-upload')).stdout.trim();
  const { page: view, errors } = await openPage(browser, page);
  assert.equal(await view.locator('.leaflet-marker-icon.pf-icon').count(), 12 + 21, 'the sample\'s 12 and 21 new');
  for (const [lat, lng] of [...Object.values(shops), ...mapFilePlaces]) await markerAt(view, lat, lng);

  // The names became the markers' descriptions, the placemark's text its info window.
  const pins = await view.evaluate(() => window.map.pfPins.shown.length);
  assert.equal(pins, 33);
  await view.evaluate(() => window.map.L.setView([49.399, 8.7275], 14, { animate: false }));
  await settle(view);
  await (await markerAt(view, 49.399, 8.7275)).click();
  await view.waitForFunction(() => document.querySelectorAll('.leaflet-popup').length === 1);
  assert.equal(await view.locator('.leaflet-popup-content b').textContent(), '568 m');
  assert.match(await view.locator('.leaflet-popup-content').textContent(), /Blick über Rhein und Neckar/);
  await screenshot(view, 'import');
  assert.deepEqual(errors, []);
  await view.context().close();
});
