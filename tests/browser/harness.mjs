// Shared pieces of the page tests: settings files built with "pinforge-cli settings load" from JSON-lines
// fixtures, pages made with "pinforge-cli generate", and a headless Chromium that opens them from disk with
// every network request answered here (tiles, marker images, geocoder, routing), so the tests run offline.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { png } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const cli = process.env.PINFORGE_CLI;
export const programDir = process.env.PINFORGE_PROGRAM_DIR;
export const shotDir = process.env.PINFORGE_SCREENSHOT_DIR || path.join(os.tmpdir(), 'pinforge-screenshots');
if (!cli || !programDir) throw new Error('PINFORGE_CLI and PINFORGE_PROGRAM_DIR must be set (CTest does)');
for (const built of [cli, path.join(programDir, 'template', 'main.txt'), path.join(programDir, 'beispiele', 'main.dat')]) {
  if (!fs.existsSync(built)) throw new Error(`${built} is missing: build the project first`);
}

// ----- Settings and pages ----------------------------------------------------------------------------

export function readFixture(name) {
  return fs.readFileSync(path.join(here, 'fixtures', name), 'utf8').split('\n').filter((l) => l.trim())
    .map((l) => JSON.parse(l));
}

// The entries with `changes` ({section, key, value}) put in: an existing key is replaced in place, a new
// one appended.
export function withChanges(entries, changes = []) {
  const out = entries.map((e) => ({ ...e }));
  for (const change of changes) {
    const at = out.findIndex((e) => e.section === change.section && e.key === change.key);
    if (at >= 0) out[at].value = String(change.value);
    else out.push({ section: change.section, key: change.key, value: String(change.value) });
  }
  return out;
}

export function runCli(args) {
  return execFileSync(cli, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}

// Loads the entries into a fresh settings folder and generates the default configuration's page; returns
// the page's path and the folder.
export function generatePage(entries, label = 'page') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `pinforge-${label}-`));
  const source = path.join(dir, 'settings.jsonl');
  fs.writeFileSync(source, entries.map((e) => JSON.stringify(e)).join('\n') + '\n');
  runCli(['--settings-dir', dir, '--program-dir', programDir, 'settings', 'load', source]);
  const printed = runCli(['--settings-dir', dir, '--program-dir', programDir, 'generate', '--no-upload']).trim();
  const page = path.join(dir, 'out.html');
  if (printed !== page) throw new Error(`generate printed ${JSON.stringify(printed)}, expected ${page}`);
  return { dir, page };
}

// The shipped sample configuration's page, as a first start makes it (beispiele/main.dat copied into a
// fresh settings folder); returns the page's path.
export function generateSamplePage(label = 'sample') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `pinforge-${label}-`));
  return runCli(['--settings-dir', dir, '--program-dir', programDir, 'generate', '--no-upload']).trim();
}

// ----- Images answered for the page ------------------------------------------------------------------

const COLOURS = { red: [220, 50, 40], blue: [40, 90, 220], green: [40, 160, 60], grn: [40, 160, 60],
                  yellow: [230, 200, 30], ylw: [230, 200, 30], orange: [240, 140, 20], pink: [240, 110, 180],
                  purple: [140, 60, 190], ltblue: [90, 180, 240], lightblue: [90, 180, 240] };
const images = new Map();
// A round marker image in the colour its name starts with, a soft shadow, or a street-map tile.
function imageFor(url) {
  if (images.has(url)) return images.get(url);
  let body;
  const name = decodeURIComponent(url.split('/').pop());
  if (/shadow/.test(name)) {
    body = png(59, 32, (x, y) => ((x - 24) ** 2 / 300 + (y - 26) ** 2 / 20 < 1 ? [0, 0, 0, 60] : [0, 0, 0, 0]));
  } else if (/\/micons\//.test(url)) {
    const rgb = COLOURS[name.split(/[-.]/)[0]] || [120, 120, 120];
    body = png(32, 32, (x, y) => {
      const d = (x - 16) ** 2 + (y - 12) ** 2;
      if (d < 64) return [255, 255, 255, 255];
      if (d < 121 || (Math.abs(x - 16) < 12 - (y - 12) / 1.8 && y >= 12 && y < 32)) return [...rgb, 255];
      return [0, 0, 0, 0];
    });
  } else {
    const sat = /arcgisonline/.test(url);
    const topo = /opentopomap/.test(url);
    const base = sat ? [70, 95, 60] : topo ? [215, 225, 190] : [236, 232, 224];
    body = png(256, 256, (x, y) => (x === 0 || y === 0 ? [200, 200, 200, 255] : [...base, 255]));
  }
  images.set(url, body);
  return body;
}

// ----- Browser ---------------------------------------------------------------------------------------

// A phone held upright: its screen in CSS pixels, touch, and a page laid out for the screen's width.
export const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

export async function launch() {
  return chromium.launch({ executablePath: process.env.PINFORGE_CHROMIUM || '/usr/bin/chromium' });
}

// Opens a generated page from disk. `answers` may hold geocoder(url) and router(url) functions returning
// a JSON value (or null to fail the request), tiles: false to fail every tile, icons: false to fail every
// image of the old icon set's host (the page draws the catalogue's own), osmTiles: false to have
// OpenStreetMap's tile server refuse, and publishedAt: an http address under which the page is served
// instead of opening it from disk; device: the browser context's screen (viewport, hasTouch, isMobile),
// PHONE for a phone; noMap: true for a page without a map of its own (the IFrame page); atLoad: true to
// return at once after the load event. Returns the page, the script errors and console errors seen, and
// the requested addresses with their Referer.
export async function openPage(browser, file, answers = {}) {
  const device = answers.device || { viewport: { width: 1280, height: 900 } };
  const context = await browser.newContext({ ...device, locale: 'de-DE' });
  const page = await context.newPage();
  const errors = [];
  const requests = [];
  page.on('pageerror', (e) => errors.push(`pageerror: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  await page.route(/^https?:/, async (route) => {
    const request = route.request();
    const url = request.url();
    if (url === answers.publishedAt) {
      return route.fulfill({ contentType: 'text/html; charset=windows-1252', body: fs.readFileSync(file) });
    }
    requests.push({ url, referer: request.headers().referer || '' });
    if (/tile\.openstreetmap\.org/.test(url) && answers.osmTiles === false) {
      return route.fulfill({ status: 403, contentType: 'text/plain', body: 'Referer required' });
    }
    if (/nominatim\.openstreetmap\.org/.test(url)) return answerJson(route, answers.geocoder, url);
    if (/router\.project-osrm\.org/.test(url)) return answerJson(route, answers.router, url);
    if (/\/mapfiles\/ms\/micons\//.test(url)) {
      if (answers.icons === false) return route.abort('internetdisconnected');
      return route.fulfill({ contentType: 'image/png', body: imageFor(url) });
    }
    if (/basemaps\.cartocdn\.com|tile\.openstreetmap\.org|opentopomap\.org|arcgisonline\.com/.test(url)) {
      if (answers.tiles === false) return route.abort('internetdisconnected');
      return route.fulfill({ contentType: 'image/png', body: imageFor(url) });
    }
    return route.abort('blockedbyclient');
  });
  await page.goto(answers.publishedAt || pathToFileURL(file).href);
  if (answers.atLoad) return { page, context, errors, requests };  // at once after the load event
  if (!answers.noMap) {
    await page.waitForFunction(() => window.map && window.map.L && window.map.L._loaded);
    await settle(page);
  }
  return { page, context, errors, requests };
}

async function answerJson(route, answer, url) {
  const value = typeof answer === 'function' ? await answer(url) : null;
  if (value === null || value === undefined) return route.abort('internetdisconnected');
  return route.fulfill({ contentType: 'application/json', body: JSON.stringify(value),
                         headers: { 'access-control-allow-origin': '*' } });
}

// Waits until the map's deferred work (lines, markers placed after a move) has run.
export async function settle(page) {
  await page.evaluate(() => new Promise((resolve) => setTimeout(() => requestAnimationFrame(() => resolve()), 50)));
}

// The page's own drawing of an icon set file ("red-dot.png", "poi.shadow.png") as the image address the
// page gives it.
export async function ownImage(page, fileName) {
  return page.evaluate((name) => 'data:image/svg+xml,' + encodeURIComponent(PinforgeSymbols.fileSvg(name)), fileName);
}

export async function screenshot(page, name) {
  fs.mkdirSync(shotDir, { recursive: true });
  await page.waitForTimeout(300);  // let info windows finish fading in
  await page.screenshot({ path: path.join(shotDir, `${name}.png`), fullPage: true });
}

// Page position of a coordinate on the map.
export async function pointOf(page, lat, lng) {
  return page.evaluate(([la, ln]) => {
    const p = window.map.L.latLngToContainerPoint([la, ln]);
    const r = window.map.getContainer().getBoundingClientRect();
    return { x: r.left + p.x, y: r.top + p.y };
  }, [lat, lng]);
}

// The icon element of a placed marker, found by its coordinate.
export async function markerAt(page, lat, lng) {
  const handle = await page.evaluateHandle(([la, ln]) => {
    const pin = window.map.pfPins.shown.find((p) => p.getLatLng().lat() === la && p.getLatLng().lng() === ln);
    return pin ? pin.pfLeaf.getElement() : null;
  }, [lat, lng]);
  const element = handle.asElement();
  if (!element) throw new Error(`no marker at ${lat},${lng}`);
  return element;
}

export async function mapState(page) {
  return page.evaluate(() => {
    const c = window.map.getCenter();
    return { lat: c.lat(), lng: c.lng(), zoom: window.map.getZoom(),
             type: window.map.getCurrentMapType() && window.map.getCurrentMapType().getName() };
  });
}

export function hostsOf(requests) {
  return [...new Set(requests.map((r) => new URL(r.url).hostname.replace(/^[a-d]\./, '')))].sort();
}
