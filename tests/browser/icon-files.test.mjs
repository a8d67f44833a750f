// The window's symbol images (data/icons/*.png) are rendered from the page's own drawings: after a drawing
// changes they must be rendered again, or the window and the page would show different symbols.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { fingerprint, fingerprintFile, iconFiles, iconFolder } from '../../data/icons/icon-files.mjs';

test('the PNG files of data/icons are rendered from the current drawings', () => {
  const files = iconFiles();
  const expected = [...files.keys()].flatMap((name) => (name.includes('.shadow.') ? [name]
    : [name, name.replace(/\.png$/, '@2x.png')])).sort();
  const present = fs.readdirSync(iconFolder).filter((name) => name.endsWith('.png')).sort();
  const hint = 'run "node data/icons/make-icons.mjs" and commit its output';
  assert.deepEqual(present, expected, hint);
  assert.equal(fs.readFileSync(fingerprintFile, 'utf8').trim(), fingerprint(files), hint);
});
