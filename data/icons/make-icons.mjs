// Renders the symbol drawings of data/template/src/symbols.js to the PNG files of this folder, which the
// build lays out beside the program (icons/) for the marker editor's "Symbol:" list. Run it after changing a
// drawing and commit the PNGs and drawings.sha256 with it; it needs rsvg-convert (Debian: librsvg2-bin).
//   node data/icons/make-icons.mjs [--sheet FILE]   (--sheet also writes one SVG page of all drawings)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { fingerprint, fingerprintFile, iconFiles, iconFolder, loadSymbols, shadowFile } from './icon-files.mjs';

const symbols = loadSymbols();
const files = iconFiles(symbols);

for (const old of fs.readdirSync(iconFolder)) if (old.endsWith('.png')) fs.rmSync(path.join(iconFolder, old));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pinforge-icons-'));
for (const [name, svg] of files) {
  const source = path.join(work, name.replace(/\.png$/, '.svg'));
  fs.writeFileSync(source, svg);
  execFileSync('rsvg-convert', ['--format', 'png', '--output', path.join(iconFolder, name), source]);
  // Symbols at twice the size for screens of twice the density (Qt picks "<name>@2x.png" itself).
  if (!name.includes('.shadow.')) {
    execFileSync('rsvg-convert', ['--format', 'png', '--zoom', '2', '--output',
                                  path.join(iconFolder, name.replace(/\.png$/, '@2x.png')), source]);
  }
}
fs.rmSync(work, { recursive: true });
fs.writeFileSync(fingerprintFile, fingerprint(files) + '\n');
console.log(`${fs.readdirSync(iconFolder).filter((f) => f.endsWith('.png')).length} images written to ${iconFolder}`);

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
    const image = (svg, w, h) => `<image x="0" y="0" width="${w}" height="${h}" ` +
      `href="data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}"/>`;
    body += `<g transform="translate(${x} ${y}) scale(2)">${image(symbols.fileSvg(shadowFile(id)), 59, 32)}` +
      `${image(symbols.fileSvg(`${id}.png`), 32, 32)}</g><text x="${x + 32}" y="${y + 74}" font-size="8" ` +
      `text-anchor="middle" font-family="sans-serif">${id}</text>`;
  });
  fs.writeFileSync(process.argv[sheetAt + 1],
    `<svg xmlns="http://www.w3.org/2000/svg" width="${perRow * cell}" height="${rows * cell}">${body}</svg>`);
}
