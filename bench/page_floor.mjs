// What a generated page's markers cost in the browser beyond what the page's bytes cost alone. From the
// page it writes two more beside it: "-floor.html", the same bytes with only the first ten markers in the
// marker statements' element and the rest of their text in a second hidden element that nothing reads,
// and "-ten.html", the first ten markers without the rest of the text. The three, and folium's page with
// the same markers when given, are timed alternately to usable, as page_load.mjs times a page (ten markers
// for the two derived pages), so that all see the same machine state.
//
//   node page_floor.mjs PAGE.html REPETITIONS [FOLIUM.html]  -> one JSON line on stdout: median usable,
//                                                               ready and click time of each page, in ms
import fs from 'node:fs';

import { essential, launchChromium, median, timeToUsable } from './page_timing.mjs';

const [file, repetitionsText, folium] = process.argv.slice(2);
const repetitions = Number(repetitionsText || 9);

const OPEN = '<xmp hidden id="pf-markers">';
const html = fs.readFileSync(file, 'latin1');
const from = html.indexOf(OPEN) + OPEN.length;
const to = html.indexOf('</xmp>', from);
const eleventh = html.indexOf('var icon11 = new GIcon();', from);
if (from < OPEN.length || to < 0 || eleventh < 0 || eleventh > to) {
  console.error(`${file}: no marker statements with an eleventh icon block`);
  process.exit(2);
}
const markers = (html.slice(from, to).match(/^var marker\d+=/gm) || []).length;
const pages = {
  page: { file, count: markers, kind: 'ours' },
  floor: { file: file.replace(/\.html$/, '-floor.html'), count: 10, kind: 'ours' },
  ten: { file: file.replace(/\.html$/, '-ten.html'), count: 10, kind: 'ours' },
};
fs.writeFileSync(pages.floor.file,
                 html.slice(0, eleventh) + '</xmp>\n<xmp hidden>' + html.slice(eleventh), 'latin1');
fs.writeFileSync(pages.ten.file, html.slice(0, eleventh) + html.slice(to), 'latin1');
if (folium && essential.length === 0) {
  pages.folium = { file: folium, count: markers, kind: 'folium' };
}

const browser = await launchChromium();
const runs = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
try {
  // A warm-up load of each: browser start-up, code caches.
  for (const { file: f, count, kind } of Object.values(pages)) await timeToUsable(browser, kind, f, count);
  for (let i = 0; i < repetitions; i++) {
    for (const [name, { file: f, count, kind }] of Object.entries(pages)) {
      runs[name].push(await timeToUsable(browser, kind, f, count));
    }
  }
} finally {
  await browser.close();
}
const summary = (list) => ({
  usable_ms: median(list.map((r) => r.usable)), ready_ms: median(list.map((r) => r.ready)),
  click_ms: median(list.map((r) => r.usable - r.ready)), runs: list.length,
});
const summaries = Object.entries(runs).map(([name, list]) => [name, summary(list)]);
console.log(JSON.stringify(Object.fromEntries(summaries)));
