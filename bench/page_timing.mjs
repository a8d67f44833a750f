// What the page timings share: the answers to the pages' requests (nothing goes to the network), the test
// of when a page's map and marker objects exist, and the time from the start of navigation until a click
// on the first marker has opened its window.
//
// Tiles and the marker image are answered here for every page; folium's CDN files are served from local
// copies: Leaflet from the project's pinned npm copy (the library our page inlines), jQuery from Debian's
// libjs-jquery. The other CDN files folium links (Bootstrap, Font Awesome, the awesome-markers plugin,
// which the page does not use) are answered empty. Without Leaflet or jQuery folium's page cannot run
// (`essential` then names what is missing).
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

import { png } from '../tests/browser/png.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');

const localCopies = [
  [/\/leaflet@[^/]+\/dist\/leaflet\.js$/, path.join(root, 'node_modules/leaflet/dist/leaflet.js'), 'text/javascript'],
  [/\/leaflet@[^/]+\/dist\/leaflet\.css$/, path.join(root, 'node_modules/leaflet/dist/leaflet.css'), 'text/css'],
  [/\/jquery-[0-9.]+(\.min)?\.js$/, '/usr/share/javascript/jquery/jquery.min.js', 'text/javascript'],
];
export const essential = localCopies.filter(([, file, type]) => type === 'text/javascript' && !fs.existsSync(file));

// Plain one-colour PNGs for the tiles and the marker image, made by the page tests' own writer.
const tile = png(256, 256, () => [236, 232, 224, 255]);
const icon = png(32, 32, () => [220, 50, 40, 255]);

async function answer(route) {
  const url = route.request().url();
  if (/\/mapfiles\/ms\/micons\//.test(url)) return route.fulfill({ contentType: 'image/png', body: icon });
  if (/\.(png|jpg)(\?|$)/.test(url)) return route.fulfill({ contentType: 'image/png', body: tile });
  for (const [pattern, file, type] of localCopies) {
    if (pattern.test(url)) return route.fulfill({ contentType: type, body: fs.readFileSync(file) });
  }
  const type = /\.css(\?|$)/.test(url) ? 'text/css' : 'text/javascript';
  return route.fulfill({ contentType: type, body: '' });
}

// In the page: the marker element to click once the map and all `n` marker objects exist, else null.
const readiness = {
  ours: (n) => {
    const m = window.map;
    if (!m || !m.L || !m.L._loaded || !window['marker' + n]) return null;
    const leaf = window.marker1 && window.marker1.pfLeaf;
    return leaf ? leaf.getElement() : null;
  },
  folium: (n) => {
    const div = document.querySelector('.folium-map');
    const m = div && window[div.id];
    if (!m || !m._loaded) return null;
    let markers = 0;
    let first = null;
    m.eachLayer((layer) => {
      if (layer instanceof L.Marker) {
        markers += 1;
        if (!first) first = layer;
      }
    });
    return markers === n && first ? first.getElement() : null;
  },
};

export async function timeToUsable(browser, kind, file, count) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.route(/^https?:/, answer);
  const start = performance.now();
  await page.goto(pathToFileURL(file).href, { waitUntil: 'commit', timeout: 300000 });
  const handle = await page.waitForFunction(readiness[kind], count, { polling: 'raf', timeout: 300000 });
  const ready = performance.now();
  await handle.asElement().click();
  // The click window, not the mouse-over one our page opens on the way in (its text starts "Filiale 1:").
  // A closed window stays in the document while it fades out, so every window is looked at.
  await page.waitForFunction(() => [...document.querySelectorAll('.leaflet-popup-content')]
    .some((popup) => popup.offsetParent !== null && popup.textContent.includes('Filiale 1:')),
  null, { polling: 'raf', timeout: 60000 });
  const usable = performance.now();
  await context.close();
  if (errors.length) throw new Error(`${kind}: ${errors[0]}`);
  return { ready: ready - start, usable: usable - start };
}

export const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

export function launchChromium() {
  return chromium.launch({ executablePath: process.env.PINFORGE_CHROMIUM || '/usr/bin/chromium' });
}
