// The image files of data/icons/ as drawings: which files there are and the SVG each is rendered from, taken
// from the page's own data/template/src/symbols.js, so the window's images and the page's are one drawing.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

export const iconFolder = path.dirname(fileURLToPath(import.meta.url));
// The fingerprint of the drawings the PNG files were rendered from, written beside them.
export const fingerprintFile = path.join(iconFolder, 'drawings.sha256');

export function loadSymbols() {
  const context = {};
  vm.runInNewContext(fs.readFileSync(path.join(iconFolder, '..', 'template', 'src', 'symbols.js'), 'utf8'),
                     { globalThis: context });
  return context.PinforgeSymbols;
}

// The ids whose markers share the one shadow "msmarker.shadow.png"; every other id has its own.
export const COMMON_SHADOW = new Set([
  'blue-dot', 'green-dot', 'ltblue-dot', 'orange-dot', 'pink-dot', 'purple-dot', 'red-dot', 'yellow-dot',
  'blue-pushpin', 'grn-pushpin', 'ltblu-pushpin', 'purple-pushpin', 'red-pushpin', 'ylw-pushpin', 'blue',
  'lightblue', 'orange', 'pink', 'purple', 'red', 'yellow',
]);
export const shadowFile = (id) => (COMMON_SHADOW.has(id) ? 'msmarker.shadow.png' : `${id}.shadow.png`);

// File name -> SVG text, for every symbol, its shadow and the standard marker.
export function iconFiles(symbols = loadSymbols()) {
  // The standard marker is 20 x 34 on the page; the window's lists want square images like the others.
  const standardSquare = symbols.standardImage.replace(/^<svg [^>]*>/,
    '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="-7 0 34 34">');
  const files = new Map([['standard-marker.png', standardSquare]]);
  for (const id of symbols.ids) {
    files.set(`${id}.png`, symbols.fileSvg(`${id}.png`));
    files.set(shadowFile(id), symbols.fileSvg(shadowFile(id)));
  }
  return files;
}

export function fingerprint(files) {
  const hash = crypto.createHash('sha256');
  for (const [name, svg] of [...files].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) hash.update(`${name}\n${svg}\n`);
  return hash.digest('hex');
}
