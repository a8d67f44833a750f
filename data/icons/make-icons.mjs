// Renders the symbol drawings of data/template/src/symbols.js to the PNG files of this folder, which the
// build lays out beside the program (icons/) for the marker editor's "Symbol:" list. Run it after changing a
// drawing and commit the PNGs with it; it needs rsvg-convert (Debian: librsvg2-bin).
//   node data/icons/make-icons.mjs [--sheet FILE]   (--sheet also writes one SVG page of all drawings)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const context = {};
vm.runInNewContext(fs.readFileSync(path.join(here, '..', 'template', 'src', 'symbols.js'), 'utf8'),
                   { globalThis: context });
const symbols = context.PinforgeSymbols;

// The ids whose markers share the one shadow "msmarker.shadow.png"; every other id has its own.
const COMMON_SHADOW = new Set([
  'blue-dot', 'green-dot', 'ltblue-dot', 'orange-dot', 'pink-dot', 'purple-dot', 'red-dot', 'yellow-dot',
  'blue-pushpin', 'grn-pushpin', 'ltblu-pushpin', 'purple-pushpin', 'red-pushpin', 'ylw-pushpin', 'blue',
  'lightblue', 'orange', 'pink', 'purple', 'red', 'yellow',
]);

// The standard marker is 20 x 34 on the page; the window's lists want square images like the others.
const standardSquare = symbols.standardImage.replace(/^<svg [^>]*>/,
  '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="-7 0 34 34">');
const files = new Map([['standard-marker.png', standardSquare]]);
for (const id of symbols.ids) {
  files.set(`${id}.png`, symbols.fileSvg(`${id}.png`));
  const shadow = COMMON_SHADOW.has(id) ? 'msmarker.shadow.png' : `${id}.shadow.png`;
  files.set(shadow, symbols.fileSvg(shadow));
}

for (const old of fs.readdirSync(here)) if (old.endsWith('.png')) fs.rmSync(path.join(here, old));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pinforge-icons-'));
for (const [name, svg] of files) {
  const source = path.join(work, name.replace(/\.png$/, '.svg'));
  fs.writeFileSync(source, svg);
  execFileSync('rsvg-convert', ['--format', 'png', '--output', path.join(here, name), source]);
  // Symbols at twice the size for screens of twice the density (Qt picks "<name>@2x.png" itself).
  if (!name.includes('.shadow.')) {
    execFileSync('rsvg-convert', ['--format', 'png', '--zoom', '2', '--output',
                                  path.join(here, name.replace(/\.png$/, '@2x.png')), source]);
  }
}
fs.rmSync(work, { recursive: true });
console.log(`${fs.readdirSync(here).filter((f) => f.endsWith('.png')).length} images written to ${here}`);

const sheetAt = process.argv.indexOf('--sheet');
if (sheetAt > 0) {
  // Every symbol at twice its size on a map-like ground, with its shadow, for looking at them side by side.
  const cell = 80;
  const perRow = 10;
  const ids = symbols.ids;
  const rows = Math.ceil(ids.length / perRow);
  let body = `<rect width="${perRow * cell}" height="${rows * cell}" fill="#ece8e0"/>`;
  ids.forEach((id, i) => {
    const x = (i % perRow) * cell + 8;
    const y = Math.floor(i / perRow) * cell + 4;
    const shadow = COMMON_SHADOW.has(id) ? 'msmarker.shadow.png' : `${id}.shadow.png`;
    const image = (svg, w, h) => `<image x="0" y="0" width="${w}" height="${h}" ` +
      `href="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}"/>`;
    body += `<g transform="translate(${x} ${y}) scale(2)">${image(symbols.fileSvg(shadow), 59, 32)}` +
      `${image(symbols.fileSvg(`${id}.png`), 32, 32)}</g><text x="${x + 32}" y="${y + 74}" font-size="8" ` +
      `text-anchor="middle" font-family="sans-serif">${id}</text>`;
  });
  fs.writeFileSync(process.argv[sheetAt + 1],
    `<svg xmlns="http://www.w3.org/2000/svg" width="${perRow * cell}" height="${rows * cell}">${body}</svg>`);
}
