// Time to a usable page in headless Chromium, our generated page against folium's page with the same
// markers: from the start of navigation until the map and every marker object exist and a click on the
// first marker (at the map's centre in both pages) has opened its window. The two pages are loaded
// alternately in the same browser, each in a fresh context, so both see the same machine state. What the
// pages are answered and how a page is timed: page_timing.mjs.
//
//   node page_load.mjs OURS.html FOLIUM.html|- MARKER_COUNT REPETITIONS  -> one JSON line on stdout
import { essential, launchChromium, median, timeToUsable } from './page_timing.mjs';

const [ours, folium, countText, repetitionsText] = process.argv.slice(2);
const count = Number(countText);
const repetitions = Number(repetitionsText || 5);

const browser = await launchChromium();
const withFolium = folium !== '-' && essential.length === 0;
const runs = { ours: [], folium: [] };
try {
  await timeToUsable(browser, 'ours', ours, count);  // warm-up: browser start-up, code caches
  if (withFolium) await timeToUsable(browser, 'folium', folium, count);
  for (let i = 0; i < repetitions; i++) {
    runs.ours.push(await timeToUsable(browser, 'ours', ours, count));
    if (withFolium) runs.folium.push(await timeToUsable(browser, 'folium', folium, count));
  }
} finally {
  await browser.close();
}
const summary = (list) => (list.length ? { usable_ms: median(list.map((r) => r.usable)),
                                          ready_ms: median(list.map((r) => r.ready)), runs: list.length } : null);
console.log(JSON.stringify({
  markers: count, ours: summary(runs.ours), folium: summary(runs.folium),
  folium_unavailable: withFolium ? null : (folium === '-' ? 'no folium page' : `missing ${essential.map((e) => e[1]).join(', ')}`),
}));
