// The page reads the marker statements the program writes by their patterns instead of compiling them.
// What it builds must be exactly what the statements build when they run as a script: the same page-wide
// names, markers, icons, windows, lines, labels and route points, for every form the program writes. A
// line it does not know, and everything after it, runs as a script, in order; a statement that fails stops
// every statement after it, as in a script.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { generatePage, launch, openPage, readFixture, withChanges } from './harness.mjs';

const M = 'MAIN_Test';
const MARKERS = 'MARKER_Test';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// Before the page's own scripts: either the reader is kept from reading anything (so the whole text runs
// as a script, as the statements always could), or what it read is recorded.
function watchReader(disabled) {
  let reader = null;
  window.pfReaderResults = [];
  const PF = (window.PinforgeMap = {});
  Object.defineProperty(PF, 'readStatements', {
    configurable: true,
    set(f) { reader = f; },
    get() {
      return (text) => {
        const result = disabled ? { at: 0, failed: false } : reader(text);
        window.pfReaderResults.push({ at: result.at, length: text.length });
        return result;
      };
    },
  });
}

// Everything the statements made, in a form to compare: every page-wide marker and icon with its fields
// and its var-like property, the window each listener opens (or that it closes one), the lines drawn, the
// labels and the route points.
function builtByStatements() {
  const names = Object.keys(window).filter((k) => /^(marker|icon)\d+$/.test(k));
  const plain = (value) => JSON.parse(JSON.stringify(value, (key, v) => (key === 'pfMap' || key === 'pfLeaf' ||
    key === 'pfListeners' || key === 'pfDeferred' || key === 'pfP0' || key === 'pfSlot' || key === 'pfRound' || key === 'pfShown' ? undefined : v)));
  const objects = {};
  for (const name of names.sort()) {
    const value = window[name];
    const d = Object.getOwnPropertyDescriptor(window, name);
    const entry = { value: plain(value), writable: d.writable, enumerable: d.enumerable, configurable: d.configurable,
                    type: value && value.constructor && value.constructor.name };
    if (value instanceof GMarker) {
      entry.listeners = {};
      for (const type of ['click', 'dblclick', 'mouseover', 'mouseout']) {
        if (!GEvent.hasListeners(value, type)) continue;
        const did = [];
        const open = value.openInfoWindowHtml;
        const close = value.closeInfoWindow;
        value.openInfoWindowHtml = (html) => did.push(['open', html]);
        value.closeInfoWindow = () => did.push(['close']);
        try { GEvent.trigger(value, type); } finally { value.openInfoWindowHtml = open; value.closeInfoWindow = close; }
        entry.listeners[type] = did;
      }
    }
    objects[name] = entry;
  }
  const lines = [];
  window.map.L.eachLayer((layer) => {
    if (!(layer instanceof L.Polyline) || !layer.pfOverlay) return;
    const parts = layer.getLatLngs();
    const flat = (Array.isArray(parts[0]) ? parts : [parts]).map((part) => part.map((p) => [p.lat, p.lng]));
    flat.forEach((part) => lines.push({ part, color: layer.options.color, weight: layer.options.weight,
                                        opacity: layer.options.opacity }));
  });
  lines.sort((a, b) => JSON.stringify(a).localeCompare(JSON.stringify(b)));
  return {
    objects, lines,
    labels: window.map.pfLabels.labels.map((l) => plain({ ...l, pfLeaf: undefined })),
    waypoints: window.osWaypoints.map((p) => p && [p.lat(), p.lng()]),
    pins: window.map.pfPins.pins.length,
  };
}

async function build(file, disabled) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(watchReader, disabled);
  await context.route(/^https?:/, (route) => route.abort('blockedbyclient'));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`file://${file}`);
  await page.waitForFunction(() => window.map && window.map.L && window.map.L._loaded && window.pfReaderResults.length);
  const built = await page.evaluate(builtByStatements);
  const reads = await page.evaluate(() => window.pfReaderResults);
  await context.close();
  return { built, reads, errors };
}

test('the reader builds what the marker statements build when they run as a script', async () => {
  const features = readFixture('features.jsonl');
  const lines = [];
  for (let i = 1; i <= 5; i++) {
    lines.push({ section: M, key: `ITEM${i}_CONNECT_WITH_NEXT`, value: 1 },
               { section: M, key: `ITEM${i}_CONNECT_COLOR`, value: i < 3 ? 255 : 65280 },
               { section: M, key: `ITEM${i}_CONNECT_OPACITY`, value: i === 4 ? 1 : 0.25 });
  }
  const cases = {
    'every feature of the page': features,
    'HTML mouse-over windows, no closing on mouse-out, lines in two styles': withChanges(features, [
      { section: MARKERS, key: 'OVERTEXT_IS_HTML', value: 1 }, { section: MARKERS, key: 'CLICKTEXT_IS_HTML', value: 0 },
      { section: MARKERS, key: 'CLOSE_WINDOW_ON_MOUSEOUT', value: 0 },
      { section: M, key: 'ITEM3_CLICK_DESCRIPTION', value: 'Ende </script> <!-- kein Kommentar --> \\n' },
      { section: M, key: 'ITEM3_OVER_DESCRIPTION', value: '<i>a\\\\b</i> <\\/x> </xmp> «ß» ‰' },
      { section: M, key: 'ITEM6_OVER_INSERT_ROUTE', value: 1 }, ...lines]),
    'route points, markers without their own symbol': withChanges(features, [
      { section: M, key: 'SHOW_WAYPOINTS', value: 1 }, { section: M, key: 'SHOW_ROUTINGPANEL', value: 1 },
      { section: M, key: 'ITEM1_KOORD', value: ' - 49.411 , +8.696 ' }, { section: M, key: 'ITEM2_KOORD', value: '.5,0.' }]),
    'mistyped coordinates': readFixture('invalid.jsonl'),
  };
  for (const [name, entries] of Object.entries(cases)) {
    const { page: file } = generatePage(entries, 'statements');
    const read = await build(file, false);
    const run = await build(file, true);
    // The statements' element ends only at the page's own end tag: every statement reached the reader.
    const html = fs.readFileSync(file, 'latin1');
    const from = html.indexOf('<xmp hidden id="pf-markers">') + '<xmp hidden id="pf-markers">'.length;
    const written = html.slice(from, html.lastIndexOf('</xmp>')).replace(/\r\n?/g, '\n');
    assert.deepEqual(read.reads.map((r) => r.length), [written.length], `${name}: the whole text was read`);
    assert.deepEqual(read.reads.map((r) => r.at === r.length), [true], `${name}: the reader read every statement`);
    assert.deepEqual(run.reads.map((r) => r.at), [0], `${name}: the statements ran as a script`);
    assert.ok(Object.keys(read.built.objects).length > 4, `${name}: markers were made`);
    assert.deepEqual(read.built, run.built, name);
    assert.deepEqual([read.errors, run.errors], [[], []], name);
  }
});

test('a line the reader does not know runs with the rest as a script; a failing statement stops the rest', async () => {
  const { page: file } = generatePage(readFixture('features.jsonl'), 'statements-rest');
  const { page, context } = await openPage(browser, file);
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const run = (text) => page.evaluate((source) => new Promise((resolve) => {
    const holder = document.createElement('script');
    holder.type = 'text/plain';
    holder.text = source;
    document.body.appendChild(holder);
    let finished = 0;
    PinforgeMap.runMarkerScript(holder, () => { finished += 1; });
    setTimeout(() => resolve({ finished, names: Object.keys(window).filter((k) => /^(marker9\d\d|pfOrder)$/.test(k)),
                               order: window.pfOrder }), 50);
  }), text);

  const handedOver = await run([
    'var marker901=new GMarker(new GLatLng(49.41,8.7));',
    'var pfOrder = [typeof marker901, typeof marker902];',
    'var marker902=new GMarker(new GLatLng(49.41,8.7));',
    'pfOrder.push(typeof marker902);',
  ].join('\r\n'));
  assert.deepEqual(handedOver, { finished: 1, names: ['marker901', 'pfOrder', 'marker902'],
                                 order: ['object', 'undefined', 'object'] });

  // A name declared again takes its new value, also for the marker block that follows.
  const icon = (n) => [`var icon${n} = new GIcon();`, `icon${n}.image = 'a.png';`, `icon${n}.shadow = '';`,
    `icon${n}.iconSize = new GSize(32, 32);`, `icon${n}.shadowSize = new GSize(59, 32);`,
    `icon${n}.iconAnchor = new GPoint(16, 32);`, `icon${n}.infoWindowAnchor = new GPoint(16, 0);`,
    `icon${n}.infoShadowAnchor = new GPoint(18, 25);`];
  await run([...icon(921), 'var icon921 = new GIcon();', "icon921.image = 'b.png';",
             'var marker921=new GMarker(new GLatLng(49.41,8.7), icon921);', ''].join('\n'));
  assert.deepEqual(await page.evaluate(() => [marker921.getIcon().image, marker921.getIcon() === icon921]),
                   ['b.png', true]);

  const stopped = await run([
    'var marker911=new GMarker(new GLatLng(49.41,8.7));',
    "icon999.image = 'https://maps.gstatic.com/mapfiles/ms/micons/red-dot.png';",
    'var marker912=new GMarker(new GLatLng(49.41,8.7));',
  ].join('\n'));
  assert.equal(stopped.finished, 1);
  assert.ok(stopped.names.includes('marker911') && !stopped.names.includes('marker912'), stopped.names.join());
  assert.equal(errors.length, 1);
  assert.match(errors[0], /icon999/);
  await context.close();
});
