// Builds the shipped templates: main.txt gets Leaflet and the map layer inlined (so the generated page is
// one self-contained file), the other templates are copied. Fails when a template would break the page:
// bytes outside ASCII (the page is Windows-1252 and the sources are kept ASCII-only), a page variable
// where the generator would replace it by mistake, or inlined code that would end its script element.
//   node build-templates.mjs SOURCE_DIR LEAFLET_DIST_DIR OUTPUT_DIR VERSION
import fs from 'node:fs';
import path from 'node:path';

const [sourceDir, leafletDir, outputDir, version] = process.argv.slice(2);
if (!version) {
  console.error('usage: node build-templates.mjs SOURCE_DIR LEAFLET_DIST_DIR OUTPUT_DIR VERSION');
  process.exit(2);
}

// The page variables, in the order the generator replaces them.
const VARIABLES = [
  '$TITLE', '$API_KEY', '$WIDTH', '$HEIGHT', '$ZOOM', '$SHOW_LOCALSEARCH_CTRL', '$LS_RESULTS',
  '$LS_SHOWLATLNG', '$LS_DESCRIPTION', '$SHOW_LOCALSEARCH', '$LANGUAGE_CODE', '$TABLE_STYLE', '$MAP_STYLE',
  '$SHOW_MAPTYPE_CTRL', '$MAP_CTRL', '$SHOW_MAP_CTRL', '$SHOW_SCALE_CTRL', '$SHOW_OVERVIEWMAP_CTRL',
  '$SHOW_TRAFFIC_OVERLAY', '$SHOW_WAYPOINTS', '$ROUTEPANEL_VALUE', '$ROUTINGPANEL', '$HEADERTEXT', '$LEGEND',
  '$CENTER_POINT', '$SHOW_USERLABEL', '$SHOW_FINAL', '$SHOW_EXTRA', '$MARKER_DATA',
];

// Which variables each template may hold. Templates inserted by the generator are scanned by the later
// replacement steps, so they must not contain a variable they do not mean.
const TEMPLATES = {
  'main.txt': { allowed: VARIABLES, required: VARIABLES },
  'localsearch.txt': { allowed: ['$API_KEY'], required: [] },
  'localsearch2.txt': { allowed: ['$LANGUAGE_CODE'], required: [] },
  'userlabel.txt': { allowed: [], required: [] },
  'final.txt': { allowed: [], required: [] },
  'iframe_beispiel.html': { allowed: ['$IFRAME_SOURCE'], required: ['$IFRAME_SOURCE'] },
};

const problems = [];

function variablesIn(text) {
  const found = new Set();
  for (const name of [...VARIABLES, '$IFRAME_SOURCE']) {
    if (text.includes(name)) found.add(name);
  }
  return found;
}

function checkAscii(name, text) {
  const at = text.search(/[^\x09\x0a\x0d\x20-\x7e]/);
  if (at >= 0) problems.push(`${name}: character outside printable ASCII at offset ${at}`);
}

function inlined(name) {
  for (const dir of [path.join(sourceDir, 'src'), leafletDir]) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) {
      const text = fs.readFileSync(file, 'latin1').replace(/\r\n/g, '\n').replace(/\n+$/, '');
      checkAscii(name, text);
      const vars = variablesIn(text);
      if (vars.size) problems.push(`${name}: holds page variable(s) ${[...vars].join(', ')}`);
      const closer = name.endsWith('.css') ? /<\/style/i : /<\/script|<!--/i;
      if (closer.test(text)) problems.push(`${name}: would end its element early`);
      return text;
    }
  }
  problems.push(`main.txt: inlined file ${name} not found`);
  return '';
}

fs.mkdirSync(outputDir, { recursive: true });
for (const [name, rule] of Object.entries(TEMPLATES)) {
  let text = fs.readFileSync(path.join(sourceDir, name), 'latin1');
  checkAscii(name, text);
  const vars = variablesIn(text.replace(/\$SHOW_LOCALSEARCH_CTRL/g, ''));
  if (text.includes('$SHOW_LOCALSEARCH_CTRL')) vars.add('$SHOW_LOCALSEARCH_CTRL');
  for (const v of vars) {
    if (!rule.allowed.includes(v)) problems.push(`${name}: must not hold ${v}`);
  }
  for (const v of rule.required) {
    if (!vars.has(v)) problems.push(`${name}: lacks ${v}`);
  }
  if (name === 'main.txt') {
    text = text.replace(/^@INLINE\(([\w.-]+)\)@$/gm, (_, file) => inlined(file));
    if (text.includes('@INLINE(')) problems.push('main.txt: unresolved @INLINE');
  }
  // The program's version, from the build (CMake's project version).
  text = text.replace(/@VERSION@/g, version);
  fs.writeFileSync(path.join(outputDir, name), text, 'latin1');
}

if (problems.length) {
  for (const p of problems) console.error(`build-templates: ${p}`);
  process.exit(1);
}
