/* The symbol images of the marker editor's catalogue, drawn here as SVG: every page carries them inside
 * its own file, and data/icons/make-icons.mjs renders the same drawings to the PNG files the window shows.
 *
 * Every symbol is 32 x 32 with its point at the bottom centre (16, 32) and is one of these kinds:
 *   dot       the round-headed marker with a dark dot in its head ("Punkt (...)")
 *   standard  the same marker, shaded, with a small white light in its head ("Standard (...)")
 *   msmarker  the same marker with a white ring, the icon set's generic one ("MSMarker")
 *   pushpin   a tilted pushpin ("Stecknadel (...)")
 *   sign      a rounded sign with a pointer and a pictogram (all other symbols)
 * Shadows are 59 x 32 and lie to the upper right of the point, as the marker script's sizes expect.
 * Files are named as the old icon set named them: "<id>.png", "<id>.shadow.png" and the shadow that the
 * dots, pushpins and standard markers share, "msmarker.shadow.png". */
(function (root) {
  'use strict';

  var COLOURS = {
    blue: '#2f6fd6', green: '#2e9e46', ltblue: '#4dbdf0', orange: '#f28a1a', pink: '#f27cb6',
    purple: '#8c4fcc', red: '#e0392b', yellow: '#f5cd22'
  };

  // ----- Drawing helpers ---------------------------------------------------------------------------------

  function num(v) { return String(Math.round(v * 100) / 100); }

  // The colour with every channel multiplied by `factor` (below 1 darkens).
  function shade(hex, factor) {
    var n = parseInt(hex.slice(1), 16);
    return '#' + [n >> 16, (n >> 8) & 255, n & 255].map(function (v) {
      var c = Math.max(0, Math.min(255, Math.round(v * factor)));
      return (c < 16 ? '0' : '') + c.toString(16);
    }).join('');
  }

  function svg(width, height, body) {
    return '<svg xmlns="http://www.w3.org/2000/svg" width="' + width + '" height="' + height +
      '" viewBox="0 0 ' + width + ' ' + height + '">' + body + '</svg>';
  }

  function polar(cx, cy, r, degrees) {
    var a = (degrees - 90) * Math.PI / 180;
    return [cx + r * Math.cos(a), cy + r * Math.sin(a)];
  }

  // A filled star of `points` points (a regular polygon when inner equals outer).
  function star(cx, cy, outer, inner, points, attrs) {
    var d = '';
    for (var i = 0; i < points * 2; i++) {
      var p = polar(cx, cy, i % 2 ? inner : outer, i * 180 / points);
      d += (i ? 'L' : 'M') + num(p[0]) + ' ' + num(p[1]);
    }
    return '<path d="' + d + 'z"' + attrs + '/>';
  }

  // `count` strokes around a centre, from radius r1 to r2, turned by `start` degrees.
  function rays(cx, cy, r1, r2, count, start) {
    var d = '';
    for (var i = 0; i < count; i++) {
      var a = polar(cx, cy, r1, start + i * 360 / count);
      var b = polar(cx, cy, r2, start + i * 360 / count);
      d += 'M' + num(a[0]) + ' ' + num(a[1]) + 'L' + num(b[0]) + ' ' + num(b[1]);
    }
    return '<path d="' + d + '"/>';
  }

  // ----- Pictograms of the signs -------------------------------------------------------------------------
  // Drawn on a 20 x 20 grid in the glyph colour; {f} fills a part in it, {h} cuts a part out in the sign's
  // colour. Strokes are 2 wide and round unless a part says otherwise.

  var F = '{f}';
  var H = '{h}';

  function snowflake() {
    var out = rays(10, 10, 0, 8.5, 6, 0);
    for (var i = 0; i < 6; i++) {
      var base = polar(10, 10, 5.2, i * 60);
      var left = polar(base[0], base[1], 3, i * 60 - 45);
      var right = polar(base[0], base[1], 3, i * 60 + 45);
      out += '<path d="M' + num(left[0]) + ' ' + num(left[1]) + 'L' + num(base[0]) + ' ' + num(base[1]) +
        'L' + num(right[0]) + ' ' + num(right[1]) + '" stroke-width="1.5"/>';
    }
    return out;
  }

  function recycle() {
    var out = '';
    for (var i = 0; i < 3; i++) {
      var from = polar(10, 10.5, 7, i * 120 + 20);
      var to = polar(10, 10.5, 7, i * 120 + 95);
      var tip = polar(10, 10.5, 7, i * 120 + 112);
      var wingOut = polar(10, 10.5, 9.8, i * 120 + 92);
      var wingIn = polar(10, 10.5, 4.2, i * 120 + 92);
      out += '<path d="M' + num(from[0]) + ' ' + num(from[1]) + 'A7 7 0 0 1 ' + num(to[0]) + ' ' + num(to[1]) +
        '" stroke-width="2.4" stroke-linecap="butt"/><path d="M' + num(wingOut[0]) + ' ' + num(wingOut[1]) +
        'L' + num(tip[0]) + ' ' + num(tip[1]) + 'L' + num(wingIn[0]) + ' ' + num(wingIn[1]) + 'z"' + F + '/>';
    }
    return out;
  }

  function flower() {
    var out = '<path d="M10 9.5V19M10 15.5c-3.5 0-5-1.5-5.5-4 3 0 4.8 1.3 5.5 4zM10 17c3.2 0 4.8-1.4 5.3-3.7' +
      '-2.8 0-4.6 1.2-5.3 3.7z" stroke-width="1.5"/>';
    for (var i = 0; i < 5; i++) {
      var p = polar(10, 6.5, 3.1, i * 72);
      out += '<circle cx="' + num(p[0]) + '" cy="' + num(p[1]) + '" r="2.3"' + F + '/>';
    }
    return out + '<circle cx="10" cy="6.5" r="1.5"' + H + '/>';
  }

  function chip() {
    var d = '';
    for (var i = 0; i < 3; i++) {
      var at = num(7 + i * 3);
      d += 'M' + at + ' 2V5M' + at + ' 15V18M2 ' + at + 'H5M15 ' + at + 'H18';
    }
    return '<rect x="4.5" y="4.5" width="11" height="11" rx="1.5"' + F + '/><path d="' + d +
      '" stroke-width="1.6"/><rect x="7.5" y="7.5" width="5" height="5"' + H + '/>';
  }

  var GLYPHS = {
    poi: star(10, 10.5, 9, 3.8, 5, F),
    arts: '<path d="M10 2C5.2 2 2 5.6 2 10s3.4 8 7.4 8c1.6 0 2.3-1.1 1.7-2.3-.6-1.3.3-2.6 1.8-2.6H15c2.2 0 3-1.7 3' +
      '-3.7C18 5.4 14.6 2 10 2z"' + F + '/><circle cx="6" cy="9" r="1.5"' + H + '/><circle cx="8.5" cy="5.3" r="1.5"' +
      H + '/><circle cx="12.8" cy="5.3" r="1.5"' + H + '/><circle cx="15" cy="9" r="1.5"' + H + '/>',
    bar: '<path d="M2.5 3h15L10 11z"' + F + '/><path d="M10 11v6.5M6 18h8"/><circle cx="14.5" cy="2.5" r="1.8"' +
      ' stroke-width="1.3"/>',
    bus: '<rect x="3" y="1.5" width="14" height="14.5" rx="2.5"' + F + '/><rect x="5" y="4" width="10" height="6" rx="1"' +
      H + '/><circle cx="6.5" cy="13" r="1.2"' + H + '/><circle cx="13.5" cy="13" r="1.2"' + H + '/><path d="M5.5 16' +
      'v2.5M14.5 16v2.5" stroke-width="2.6" stroke-linecap="butt"/>',
    cabs: '<rect x="7" y="1.5" width="6" height="3" rx=".6"' + F + '/><path d="M2.5 11l2.3-5.5h10.4l2.3 5.5v5H2.5z"' +
      F + '/><path d="M6 7h8l1.3 3.5H4.7z"' + H + '/><circle cx="5.5" cy="13" r="1.2"' + H + '/><circle cx="14.5"' +
      ' cy="13" r="1.2"' + H + '/><path d="M4.5 16v2.5M15.5 16v2.5" stroke-width="2.6" stroke-linecap="butt"/>',
    camera: '<path d="M2 7.5a2 2 0 0 1 2-2h2.5l1.5-2.5h4l1.5 2.5H16a2 2 0 0 1 2 2V15a2 2 0 0 1-2 2H4a2 2 0 0 1-2-2z"' +
      F + '/><circle cx="10" cy="11" r="4"' + H + '/><circle cx="10" cy="11" r="2.2"' + F + '/>',
    campfire: '<path d="M10 1.5c.6 3 4.5 4.5 4.5 8.5a4.5 4.5 0 0 1-9 0c0-2 .9-3.3 2-4.3 0 1.6.7 2.5 1.6 2.8C8.6' +
      ' 6.4 9.2 4 10 1.5z"' + F + '/><path d="M3 18.5l14-3.5M3 15l14 3.5" stroke-width="2.2"/>',
    campground: '<path d="M10 2.5L1.5 17.5h17z"' + F + '/><path d="M10 9.5l-3.6 8h7.2z"' + H + '/><path d="M10 2.5' +
      'L8.5 0.5M10 2.5l1.5-2" stroke-width="1.4"/>',
    caution: '<path d="M10 1.8L18.6 17.5H1.4z" fill="W" stroke-width="1.6"/><rect' +
      ' x="8.9" y="6.5" width="2.2" height="6" rx="1"' + H + '/><circle cx="10" cy="15" r="1.3"' + H + '/>',
    coffeehouse: '<path d="M3 8h11v3.5a5 5 0 0 1-5 5H8a5 5 0 0 1-5-5z"' + F + '/><path d="M14 9.3h1.3a2.4 2.4 0 0 1' +
      ' 0 4.8H13.6" stroke-width="1.7"/><path d="M6.5 2c-1 1.1.9 2.1 0 3.8M10.5 2c-1 1.1.9 2.1 0 3.8"' +
      ' stroke-width="1.4"/><path d="M2 18.5h15"/>',
    convienancestore: '<rect x="3" y="1.5" width="14" height="17" rx="2"' + F + '/><circle cx="10" cy="11.2" r="4.6"' +
      H + '/><path d="M6.8 11.8c1.1-.9 2.1-.9 3.2 0s2.1.9 3.2 0" stroke-width="1.3"/><circle cx="6" cy="4.2"' +
      ' r=".9"' + H + '/><circle cx="8.7" cy="4.2" r=".9"' + H + '/><rect x="11.5" y="3.4" width="4" height="1.6"' +
      ' rx=".5"' + H + '/>',
    cycling: '<circle cx="4.5" cy="13.5" r="3.8" stroke-width="1.6"/><circle cx="15.5" cy="13.5" r="3.8"' +
      ' stroke-width="1.6"/><path d="M4.5 13.5L8 7h6l1.5 6.5M8 7l3 6.5 3-6.5M6.5 5h3M13 4.5h2.5" stroke-width="1.6"/>',
    dollar: '<path d="M14.3 5.6c-.9-1.3-2.4-2.1-4.3-2.1-2.5 0-4.2 1.3-4.2 3.2 0 4.5 8.6 2.6 8.6 7.1 0 2-1.8 3.3-4.4' +
      ' 3.3-2 0-3.6-.8-4.6-2.3" stroke-width="2.3"/><path d="M10 1v18" stroke-width="1.8"/>',
    drinking_water: '<path d="M18.5 2.5v7" stroke-width="2.2"/><path d="M5 4.3h12.5v3.6H9.2v2.6H5z"' + F +
      '/><path d="M12.8 1.5v2.8M10.6 1.5h4.4" stroke-width="1.8"/><path d="M7.1 12.3c2 2.8 3.3 4.3 3.3 5.6a3.3' +
      ' 3.3 0 0 1-6.6 0c0-1.3 1.3-2.8 3.3-5.6z"' + F + '/>',
    earthquake: '<path d="M1 11h3.5l2-5.5 2.5 11 2.5-14 2.5 11 1.5-5 1 2.5H19" stroke-width="1.8"/>',
    electronics: chip(),
    euro: '<path d="M15.5 4.5A6.6 6.6 0 1 0 15.5 15.5" stroke-width="2.3"/><path d="M2.5 8.5h9M2.5 11.8h8"' +
      ' stroke-width="1.9"/>',
    fallingrocks: '<path d="M19 1.5V19h-8.5l2.2-4.2-1.4-3.6 2.6-3.5-1-6.2z"' + F + '/>' + star(6, 4, 2.7, 2.1, 3, F) +
      star(8.5, 10.5, 2.1, 1.7, 3, F) + star(5, 16.3, 2.9, 2.3, 3, F),
    ferry: '<path d="M1 11.5h18l-3 5H4z"' + F + '/><rect x="4.5" y="6.5" width="10" height="4" rx=".8"' + F + '/><rect' +
      ' x="10.5" y="3" width="2.6" height="3.5"' + F + '/><circle cx="7" cy="8.5" r=".9"' + H + '/><circle cx="10"' +
      ' cy="8.5" r=".9"' + H + '/><path d="M1 19c1.5-1.1 3-1.1 4.5 0s3 1.1 4.5 0 3-1.1 4.5 0 3 1.1 4.5 0"' +
      ' stroke-width="1.3"/>',
    firedept: '<path d="M10 1c.5 3.6 5.6 5.6 5.6 10.7a5.6 5.6 0 0 1-11.2 0c0-2.6 1.3-4.5 2.8-5.7-.1 2 .8 3.3 2' +
      ' 3.8C8.6 7.2 9 4 10 1z"' + F + '/><path d="M10 11.5c1 1.5 2.4 2.5 2.4 4a2.4 2.4 0 0 1-4.8 0c0-1.5 1.4-2.5' +
      ' 2.4-4z"' + H + '/>',
    fishing: '<path d="M1.5 10c3.2-4.8 9.4-4.8 13 0-3.6 4.8-9.8 4.8-13 0z"' + F + '/><path d="M13.8 10l4.7-3.8v7.6z"' +
      F + '/><circle cx="5.3" cy="9.2" r="1.1"' + H + '/><path d="M9 7.5c.8 1.6.8 3.4 0 5" stroke="{c}"' +
      ' stroke-width="1"/>',
    flag: '<path d="M4 2v17" stroke-width="1.8"/><path d="M4.8 2.8c3-1.6 5.2 1.6 8.2 0 1.7-.8 3-.8 4.5-.6v8.6c-1.5' +
      '-.2-2.8-.2-4.5.6-3 1.6-5.2-1.6-8.2 0z"' + F + '/>',
    gas: '<rect x="2.5" y="1.5" width="9.5" height="16.5" rx="1.5"' + F + '/><rect x="4.5" y="3.8" width="5.5"' +
      ' height="4.2" rx=".6"' + H + '/><path d="M12 6h2.4l2.1 2.5v7.3a1.5 1.5 0 0 1-3 0V12.5H12" stroke-width="1.6"/>' +
      '<path d="M1.5 18.5h12"/>',
    golfer: '<path d="M7.5 2.5v14.5" stroke-width="1.6"/><path d="M8.2 2.5l7.3 3-7.3 3z"' + F + '/><ellipse cx="8"' +
      ' cy="17.3" rx="6.5" ry="1.6" stroke-width="1.4"/><circle cx="15.5" cy="14.3" r="1.8"' + F + '/>',
    grocerystore: '<path d="M1 2.5h3.2l2.4 10.5h9l2.1-7.5H5.4" stroke-width="1.9"/><path d="M6.7 7.5h10.3l-1.6 5' +
      'H7.7z"' + F + '/><circle cx="7.8" cy="16.8" r="1.7"' + F + '/><circle cx="14.8" cy="16.8" r="1.7"' + F + '/>',
    helicopter: '<path d="M2 3.5h15M9 3.5v3.5" stroke-width="1.6"/><ellipse cx="9" cy="10.8" rx="5.7" ry="4"' + F +
      '/><path d="M14 10h4.5M18.7 7.2v5.6M4 17.5h9.5M6.3 14.3v3.2M11 14.3v3.2" stroke-width="1.5"/><path d="M4.6' +
      ' 10.3a4.4 3.2 0 0 1 4.4-3.2v3.2z"' + H + '/>',
    hiker: '<circle cx="10.5" cy="2.8" r="2.1"' + F + '/><path d="M10.5 6.3l-1 6.2-3 6M9.5 12.5l2.8 2.5.4 3.5M10.3 8' +
      'l3.2 2.2" stroke-width="2.2"/><path d="M14.4 8.3L16.3 18.5" stroke-width="1.3"/><rect x="5.4" y="6.2"' +
      ' width="3.6" height="5.6" rx="1.2"' + F + '/>',
    homegardenbusiness: flower(),
    horsebackriding: '<path d="M5 18.5l1.2-6.3c-1.5-2.2-1.4-4.8.2-7L9.5 2l.6 2.2 2.7 1.1 4.9 5.3-1.4 2.1-3.3-1.4' +
      '-1.5 1.7 1.8 5.5z"' + F + '/><circle cx="12.5" cy="6.7" r=".9"' + H + '/><path d="M7.1 5.2c-1.2 1.3-1.7 2.8' +
      '-1.5 4.3" stroke="{c}" stroke-width="1"/>',
    hospitals: '<path d="M5.5 2.5v15M14.5 2.5v15M5.5 10h9" stroke-width="3.2" stroke-linecap="butt"/>',
    hotsprings: '<path d="M6 1.5c-1.4 1.4 1.4 2.8 0 4.8M10 1.5c-1.4 1.4 1.4 2.8 0 4.8M14 1.5c-1.4 1.4 1.4 2.8 0 4.8"' +
      ' stroke-width="1.6"/><path d="M1.5 9.5h17c0 4.8-3.8 8.5-8.5 8.5s-8.5-3.7-8.5-8.5z"' + F + '/><path d="M4.5 12.8' +
      'c1.2-.8 2.4-.8 3.6 0s2.4.8 3.6 0 2.4-.8 3.6 0" stroke="{c}" stroke-width="1.2"/>',
    info: '<circle cx="10" cy="4" r="2.2"' + F + '/><path d="M7 8h4.2v8H13v2.2H7V16h1.7v-5.8H7z"' + F + '/>',
    info_circle: '<circle cx="10" cy="10" r="9"' + F + '/><circle cx="10" cy="5.4" r="1.6"' + H + '/><path d="M8 8.4h3' +
      'v6h1.3v1.8H7.7v-1.8H9v-4.2H8z"' + H + '/>',
    'landmarks-jp': '<path d="M1 3.5c3.2 1 14.8 1 18 0v2.6c-3.2.7-14.8.7-18 0z"' + F + '/><rect x="3" y="8.4" width="14"' +
      ' height="1.9"' + F + '/><rect x="4.8" y="5.5" width="2.3" height="13.5"' + F + '/><rect x="12.9" y="5.5"' +
      ' width="2.3" height="13.5"' + F + '/><rect x="9.1" y="6" width="1.8" height="2.6"' + F + '/>',
    lodging: '<path d="M2 5v13.5M18 14v4.5" stroke-width="2"/><rect x="2" y="11" width="16" height="3.6"' + F + '/>' +
      '<circle cx="5.5" cy="8.4" r="2"' + F + '/><path d="M8.5 10.5V8a1 1 0 0 1 1-1h5.5a3 3 0 0 1 3 3v.5z"' + F + '/>',
    man: '<circle cx="10" cy="2.8" r="2.3"' + F + '/><path d="M7 5.8h6a1.6 1.6 0 0 1 1.6 1.6v5.8h-2.1v6.3h-5v-6.3' +
      'H5.4V7.4A1.6 1.6 0 0 1 7 5.8z"' + F + '/><path d="M10 13.5v6" stroke="{c}" stroke-width="1"/>',
    marina: '<circle cx="10" cy="3.3" r="1.8" stroke-width="1.6"/><path d="M10 5.1V18.5M6 8h8" stroke-width="2"/>' +
      '<path d="M3 11.5c0 4.1 3.2 7 7 7s7-2.9 7-7" stroke-width="2"/><path d="M1.3 12.8L3 10l1.8 2.7M15.2' +
      ' 12.7L17 10l1.7 2.8" stroke-width="1.6"/>',
    mechanic: '<g transform="rotate(45 10 10)"><circle cx="10" cy="4.4" r="4.4"' + F + '/><rect x="8.5" y="-1"' +
      ' width="3" height="5.6"' + H + '/><rect x="8.4" y="7" width="3.2" height="12.5" rx="1.6"' + F + '/></g>',
    motorcycling: '<circle cx="4.3" cy="14" r="3.3" stroke-width="1.8"/><circle cx="15.7" cy="14" r="3.3"' +
      ' stroke-width="1.8"/><path d="M4.3 14L8 9h5l2.7 5M8 9L7 6.5H4.3M13 9l1.6-3.2h2.6" stroke-width="1.7"/>' +
      '<path d="M7.6 8h6.2l-1 2.8H9z"' + F + '/>',
    parkinglot: '<path d="M6.5 2.5v15.5" stroke-width="3.4" stroke-linecap="butt"/><path d="M6.5 4.2h4.3a3.9 3.9 0' +
      ' 0 1 0 7.8H6.5" stroke-width="3.2"/>',
    partly_cloudy: '<circle cx="7" cy="7" r="3.5"' + F + '/>' + rays(7, 7, 4.9, 6.6, 8, 0).replace('/>',
      ' stroke-width="1.4"/>') + '<path d="M6.5 18a3.6 3.6 0 0 1 .3-7.2 5.2 5.2 0 0 1 9.8 1.3 3 3 0 0 1 .2 5.9z"' +
      ' fill="W" stroke="{c}" stroke-width="1.3"/>',
    'pharmacy-us': '<path d="M7.3 2h5.4v5.3H18v5.4h-5.3V18H7.3v-5.3H2V7.3h5.3z"' + F + '/>',
    picnic: '<rect x="2" y="5.5" width="16" height="2.3" rx=".5"' + F + '/><rect x="1" y="11.5" width="18" height="2"' +
      ' rx=".5"' + F + '/><path d="M6 7.8l-2.8 10M14 7.8l2.8 10" stroke-width="1.9"/>',
    plane: '<path d="M10 1c1 0 1.6 1.1 1.6 2.4v4.3l6.9 4.2v1.9l-6.9-2.1v4.4l2.1 1.6V19L10 18l-3.7 1v-1.3l2.1' +
      '-1.6v-4.4l-6.9 2.1V12l6.9-4.3V3.4C8.4 2.1 9 1 10 1z"' + F + '/>',
    police: '<path d="M10 1l7.5 2.7v5.1c0 4.7-3.1 8.4-7.5 10.2-4.4-1.8-7.5-5.5-7.5-10.2V3.7z"' + F + '/>' +
      star(10, 9.6, 4.6, 2, 5, H),
    'postoffice-jp': '<path d="M3 3h14M3 8h14" stroke-width="2.4" stroke-linecap="butt"/><path d="M10 8v11"' +
      ' stroke-width="2.6" stroke-linecap="butt"/>',
    'postoffice-us': '<rect x="1.5" y="4" width="17" height="12" rx="1.2"' + F + '/><path d="M2.3 5l7.7 6.2 7.7-6.2"' +
      ' stroke="{c}" stroke-width="1.6"/>',
    question: '<path d="M6 6.5a4 4 0 1 1 5.9 3.5c-1.3.7-1.9 1.5-1.9 3v.8" stroke-width="2.8"/><circle cx="10"' +
      ' cy="17.3" r="1.7"' + F + '/>',
    rail: '<rect x="4" y="1.5" width="12" height="13.5" rx="3.2"' + F + '/><rect x="6" y="3.8" width="8" height="5"' +
      ' rx="1"' + H + '/><circle cx="7.3" cy="12" r="1.1"' + H + '/><circle cx="12.7" cy="12" r="1.1"' + H + '/>' +
      '<path d="M6.5 15.3l-2.8 3.8M13.5 15.3l2.8 3.8" stroke-width="1.7"/>',
    rain: '<path d="M5.2 12a3.6 3.6 0 0 1 .3-7.2 5.2 5.2 0 0 1 9.8 1.3A3 3 0 0 1 15.2 12z"' + F + '/><path d="M6.3' +
      ' 14.5l-1.3 3.5M10.3 14.5L9 18M14.3 14.5L13 18" stroke-width="1.7"/>',
    rangerstation: '<path d="M1 13.5c2.3 1.7 15.7 1.7 18 0-1.6-1.1-3.7-1.4-4.8-1.6L12.7 4.5 10 6.2 7.3 4.5 5.8' +
      ' 11.9C4.7 12.1 2.6 12.4 1 13.5z"' + F + '/><path d="M5.9 11.1c2.7.8 5.5.8 8.2 0" stroke="{c}"' +
      ' stroke-width="1.3"/>',
    realestate: '<path d="M10 1.8L1 9.8h2.6V18h12.8V9.8H19z"' + F + '/><rect x="8.2" y="11.8" width="3.6" height="6.2"' +
      H + '/><rect x="13.6" y="2.8" width="2.2" height="4.2"' + F + '/>',
    recycle: recycle(),
    restaurant: '<path d="M4.5 1.5v5M7 1.5v5M9.5 1.5v5" stroke-width="1.3"/><path d="M4.5 6.5c0 2.3 5 2.3 5 0"' +
      ' stroke-width="1.3"/><path d="M7 8.5v10" stroke-width="2.3"/><path d="M14.8 1.5c2 1.4 2.6 4.8 2.6 8.5h-2.6z"' +
      F + '/><path d="M15.8 10v8.5" stroke-width="2.3"/>',
    sailing: '<path d="M10 1.5v12.5" stroke-width="1.4"/><path d="M10.9 2L17.3 13h-6.4z"' + F + '/><path d="M9.1' +
      ' 4.5L3.5 13h5.6z"' + F + '/><path d="M1.5 14.8h17l-2.7 3.7H4.2z"' + F + '/>',
    salon: '<circle cx="5.3" cy="15" r="2.9" stroke-width="1.8"/><circle cx="14.7" cy="15" r="2.9"' +
      ' stroke-width="1.8"/><path d="M7.2 12.8L15.5 1.5M12.8 12.8L4.5 1.5" stroke-width="2"/>',
    shopping: '<path d="M3.2 6.5h13.6l-1 12H4.2z"' + F + '/><path d="M7 9V5a3 3 0 0 1 6 0v4" stroke-width="1.8"/>' +
      '<circle cx="7" cy="9" r="1"' + H + '/><circle cx="13" cy="9" r="1"' + H + '/>',
    ski: '<circle cx="13.8" cy="2.8" r="2.1"' + F + '/><path d="M12 6.2L8 9.8l4 2.2-2.4 4.8M11.8 6.3l3.8 3.2"' +
      ' stroke-width="2.2"/><path d="M1.5 14.5l16 4.8" stroke-width="1.6"/><path d="M15.6 9.5l-1.5 7.8"' +
      ' stroke-width="1.1"/>',
    snack_bar: '<path d="M2.5 8.8a7.5 6 0 0 1 15 0z"' + F + '/><rect x="1.8" y="10.2" width="16.4" height="2.4" rx="1.2"' +
      F + '/><rect x="2.5" y="13.9" width="15" height="3.6" rx="1.6"' + F + '/><circle cx="7" cy="5.8" r=".6"' + H +
      '/><circle cx="10.5" cy="4.6" r=".6"' + H + '/><circle cx="13.2" cy="6.4" r=".6"' + H + '/>',
    snowflake_simple: snowflake(),
    sportvenue: '<rect x="1.5" y="3.5" width="17" height="13" rx="1"' + F + '/><path d="M10 3.5v13M1.5 7.3h2.8v5.4' +
      'H1.5M18.5 7.3h-2.8v5.4h2.8" stroke="{c}" stroke-width="1.2"/><circle cx="10" cy="10" r="2.6" stroke="{c}"' +
      ' stroke-width="1.2"/>',
    subway: '<path d="M5 2.5v8.5a5 5 0 0 0 10 0V2.5" stroke-width="3.4" stroke-linecap="butt"/>',
    sunny: '<circle cx="10" cy="10" r="4.3"' + F + '/>' + rays(10, 10, 6.4, 9, 8, 0),
    swimming: '<circle cx="15" cy="5.5" r="2.1"' + F + '/><path d="M3 11.2l5-3.7 3.2 3.2" stroke-width="2.2"/><path' +
      ' d="M1 14.5c1.5-1.1 3-1.1 4.5 0s3 1.1 4.5 0 3-1.1 4.5 0 3 1.1 4.5 0M1 18c1.5-1.1 3-1.1 4.5 0s3 1.1 4.5 0 3' +
      '-1.1 4.5 0 3 1.1 4.5 0" stroke-width="1.6"/>',
    toilets: '<path d="M1 5.5l2.3 9.5 2.4-7 2.4 7 2.3-9.5" stroke-width="1.9"/><path d="M18.5 7.2a3.6 4.6 0 1 0 0' +
      ' 6.4" stroke-width="2"/>',
    trail: '<path d="M10 3v16" stroke-width="2"/><path d="M2.5 3.5h10.5l2.8 2.5-2.8 2.5H2.5z"' + F + '/><path d="M17.5' +
      ' 10.5H7.2L4.4 13l2.8 2.5h10.3z"' + F + '/>',
    tram: '<path d="M6.5 1.2L10 4l3.5-2.8" stroke-width="1.3"/><rect x="3.5" y="4.5" width="13" height="11.5" rx="2"' +
      F + '/><rect x="5.3" y="6.5" width="4" height="4" rx=".6"' + H + '/><rect x="10.7" y="6.5" width="4" height="4"' +
      ' rx=".6"' + H + '/><circle cx="6.8" cy="17.6" r="1.5"' + F + '/><circle cx="13.2" cy="17.6" r="1.5"' + F + '/>',
    tree: '<rect x="8.8" y="11" width="2.4" height="8" rx=".5"' + F + '/><circle cx="10" cy="6.8" r="5.3"' + F + '/>' +
      '<circle cx="5.8" cy="10.2" r="3.6"' + F + '/><circle cx="14.2" cy="10.2" r="3.6"' + F + '/>',
    truck: '<rect x="1" y="3.5" width="11" height="10.5" rx=".8"' + F + '/><path d="M12.7 6.5h3.5l2.8 3.5v4h-6.3z"' + F +
      '/><path d="M13.9 7.8h1.9l1.7 2.3h-3.6z"' + H + '/><circle cx="5" cy="15.8" r="2.4" fill="W" stroke="{c}"' +
      ' stroke-width="1"/><circle cx="15.3" cy="15.8" r="2.4" fill="W" stroke="{c}" stroke-width="1"/>',
    volcano: '<path d="M1 18.5l5.7-9.5h6.6l5.7 9.5z"' + F + '/><path d="M8.3 9.2l1.7 3.3 1.7-3.3" stroke="{c}"' +
      ' stroke-width="1.3"/><circle cx="7.6" cy="5" r="1.7"' + F + '/><circle cx="10.7" cy="2.8" r="2.1"' + F +
      '/><circle cx="13.6" cy="5.4" r="1.5"' + F + '/>',
    water: '<path d="M10 1.2c3.6 5 6.2 8 6.2 11.2a6.2 6.2 0 0 1-12.4 0C3.8 9.2 6.4 6.2 10 1.2z"' + F + '/><path' +
      ' d="M6.8 12.7a3.2 3.2 0 0 0 3.2 3.2" stroke="{c}" stroke-width="1.5"/>',
    waterfalls: '<path d="M1 3.5h9" stroke-width="2.6" stroke-linecap="butt"/><path d="M1 4.8v13" stroke-width="2.6"' +
      ' stroke-linecap="butt"/><path d="M10 3.6c3 0 3.5 1.6 3.5 4.4v8M7 5.2c2.8 0 3.3 1.6 3.3 4.3v6.5M4.6 6.8' +
      'c1.6 0 2.5 1.1 2.5 3.2v6" stroke-width="1.5"/><path d="M3.5 18.5c1.8-1.1 3.6-1.1 5.4 0s3.6 1.1 5.4 0' +
      ' 3.2-1 4.7 0" stroke-width="1.4"/>',
    webcam: '<circle cx="10" cy="8" r="6.7"' + F + '/><circle cx="10" cy="8" r="3.2"' + H + '/><circle cx="10" cy="8"' +
      ' r="1.4"' + F + '/><path d="M10 14.5v2"/><path d="M5.5 19l1.6-3h5.8l1.6 3z"' + F + '/>',
    wheel_chair_accessible: '<circle cx="8.3" cy="2.6" r="2.1"' + F + '/><path d="M8.3 5.8v6h6l2.3 5.2M8.3 8.8h4.8"' +
      ' stroke-width="2.2"/><path d="M5.6 9.6a5 5 0 1 0 7.8 6.1" stroke-width="1.8"/>',
    woman: '<circle cx="10" cy="2.8" r="2.3"' + F + '/><path d="M7.6 5.8h4.8a1.5 1.5 0 0 1 1.4 1l2.7 7.2h-3v5.5H6.5' +
      'V14h-3l2.7-7.2a1.5 1.5 0 0 1 1.4-1z"' + F + '/><path d="M10 14.5v5" stroke="{c}" stroke-width="1"/>',
    yen: '<path d="M4 2.5l6 7.5 6-7.5M10 10v8.5M5.5 11h9M5.5 14.5h9" stroke-width="2.1"/>'
  };

  // The sign colour of each pictogram (and, where white would not stand out, its glyph colour).
  var SIGN_COLOURS = {
    poi: '#d8345f', arts: '#8e44ad', bar: '#b04a8c', bus: '#1f63c6', cabs: ['#f4c20d', '#222222'],
    camera: '#5a5f66', campfire: '#d35400', campground: '#3f8a3a', caution: '#d9342b', coffeehouse: '#7b4a2b',
    convienancestore: '#5c6bc0', cycling: '#2f8f5b', dollar: '#2e7d32', drinking_water: '#1f9bd1',
    earthquake: '#a1472a', electronics: '#455a64', euro: '#1d4fa0', fallingrocks: '#e07b1a', ferry: '#1565c0',
    firedept: '#d32f2f', fishing: '#0277bd', flag: '#e53935', gas: '#37618f', golfer: '#43a047',
    grocerystore: '#ef6c00', helicopter: '#3d5afe', hiker: '#2e7d32', homegardenbusiness: '#689f38',
    horsebackriding: '#8d5a3b', hospitals: '#c62828', hotsprings: '#00897b', info: '#1976d2',
    info_circle: '#0d5fb3', 'landmarks-jp': '#d84315', lodging: '#5e35b1', man: '#1e5bb8', marina: '#0d47a1',
    mechanic: '#546e7a', motorcycling: '#37474f', parkinglot: '#1565c0', partly_cloudy: '#4a90c8',
    'pharmacy-us': '#2f9e44', picnic: '#558b2f', plane: '#1976d2', police: '#283593', 'postoffice-jp': '#c62828',
    'postoffice-us': '#3949ab', question: '#7b1fa2', rail: '#c62828', rain: '#5c7fa3', rangerstation: '#5d4037',
    realestate: '#8e24aa', recycle: '#2e7d32', restaurant: '#ef6c00', sailing: '#0288d1', salon: '#ad1457',
    shopping: '#c2185b', ski: '#1e88e5', snack_bar: '#f57c00', snowflake_simple: '#4fa3d9', sportvenue: '#388e3c',
    subway: '#1565c0', sunny: '#f39c12', swimming: '#0288d1', toilets: '#00838f', trail: '#7b5e2a',
    tram: '#00796b', tree: '#2e7d32', truck: '#1565c0', volcano: '#bf360c', water: '#1e88e5',
    waterfalls: '#0288d1', webcam: '#5e35b1', wheel_chair_accessible: '#1565c0', woman: '#d81b60',
    yen: '#c62828'
  };

  // ----- Shapes ------------------------------------------------------------------------------------------

  var HEAD = 'M16 31.5C16 31.5 6 18.8 6 11a10 10 0 0 1 20 0c0 7.8-10 20.5-10 20.5z';
  var SIGN = 'M7.5 1h17A4.5 4.5 0 0 1 29 5.5v15a4.5 4.5 0 0 1-4.5 4.5h-5L16 31.5 12.5 25h-5A4.5 4.5 0 0 1 3 20.5' +
    'v-15A4.5 4.5 0 0 1 7.5 1z';
  var GLOSS = '<ellipse cx="12.2" cy="6.8" rx="3.2" ry="2" transform="rotate(-35 12.2 6.8)" fill="#fff"' +
    ' fill-opacity="0.45"/>';

  function dot(colour) {
    return svg(32, 32, '<path d="' + HEAD + '" fill="' + colour + '" stroke="' + shade(colour, 0.62) +
      '" stroke-width="1.2"/>' + GLOSS + '<circle cx="16" cy="11" r="3.6" fill="#1d1d1d" fill-opacity="0.85"/>');
  }

  function standard(colour) {
    return svg(32, 32, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="' +
      shade(colour, 1.22) + '"/><stop offset="1" stop-color="' + shade(colour, 0.8) + '"/></linearGradient></defs>' +
      '<path d="' + HEAD + '" fill="url(#g)" stroke="' + shade(colour, 0.55) + '" stroke-width="1.2"/>' +
      '<circle cx="16" cy="11" r="3.2" fill="#fff" stroke="' + shade(colour, 0.55) + '" stroke-width="0.8"/>');
  }

  // The generic marker of the icon set: a slimmer head with a white ring.
  function msmarker() {
    var colour = '#e8543f';
    return svg(32, 32, '<path d="' + HEAD + '" fill="' + colour + '" stroke="#8e2417" stroke-width="1.2"/>' + GLOSS +
      '<circle cx="16" cy="11" r="4.6" fill="none" stroke="#fff" stroke-width="2.2"/>');
  }

  // A pushpin leaning to the right, its needle in the point; `parts` draws it in one colour (for the shadow).
  function pushpinParts(colour, flat) {
    var rim = flat ? colour : shade(colour, 0.7);
    var edge = flat ? '' : ' stroke="' + shade(colour, 0.58) + '" stroke-width="1"';
    return '<g transform="translate(16 31.5) rotate(12)"><path d="M0 0V-10" stroke="' + (flat ? colour : '#6f6f6f') +
      '" stroke-width="1.7" stroke-linecap="round"/><ellipse cx="0" cy="-10.8" rx="8.6" ry="2.7" fill="' + rim +
      '"/><path d="M-3.6 -11.4L-2.7 -15.6H2.7L3.6 -11.4z" fill="' + colour + '"/><ellipse cx="0" cy="-20.6"' +
      ' rx="8.4" ry="7" fill="' + colour + '"' + edge + '/>' + (flat ? '' : '<ellipse cx="-3" cy="-23"' +
      ' rx="2.6" ry="1.7" fill="#fff" fill-opacity="0.6"/>') + '</g>';
  }

  function pushpin(colour) { return svg(32, 32, pushpinParts(colour, false)); }

  function sign(id) {
    var colours = SIGN_COLOURS[id];
    var back = typeof colours === 'string' ? colours : colours[0];
    var ink = typeof colours === 'string' ? '#ffffff' : colours[1];
    var glyph = GLYPHS[id].replace(/\{f\}/g, ' fill="' + ink + '" stroke="none"')
      .replace(/\{h\}/g, ' fill="' + back + '" stroke="none"').replace(/\{c\}/g, back).replace(/"W"/g, '"' + ink + '"');
    return svg(32, 32, '<path d="' + SIGN + '" fill="' + back + '" stroke="' + shade(back, 0.62) + '" stroke-width="1"/>' +
      '<g transform="translate(6 3)" fill="none" stroke="' + ink + '" stroke-width="2" stroke-linecap="round"' +
      ' stroke-linejoin="round">' + glyph + '</g>');
  }

  // A shadow: the shape laid down towards the upper right, half as high, softened.
  function shadow(shape) {
    return svg(59, 32, '<defs><filter id="s" x="-10%" y="-20%" width="120%" height="140%"><feGaussianBlur' +
      ' stdDeviation="0.7"/></filter></defs><g filter="url(#s)" fill-opacity="0.3"><g transform="matrix(1 0 -0.9' +
      ' 0.5 28.8 16)">' + shape + '</g></g>');
  }

  var SHADOWS = {
    pin: shadow('<path d="' + HEAD + '" fill="#000"/>'),
    pushpin: shadow(pushpinParts('#000', true)),
    sign: shadow('<path d="' + SIGN + '" fill="#000"/>')
  };

  // ----- The catalogue's symbols -------------------------------------------------------------------------

  var SYMBOLS = {};  // id -> { shape, draw }
  function add(id, shape, draw) { SYMBOLS[id] = { shape: shape, draw: draw }; }

  [['blue', 'blue'], ['green', 'green'], ['ltblue', 'ltblue'], ['orange', 'orange'], ['pink', 'pink'],
   ['purple', 'purple'], ['red', 'red'], ['yellow', 'yellow']].forEach(function (c) {
    add(c[0] + '-dot', 'pin', function () { return dot(COLOURS[c[1]]); });
  });
  [['blue', 'blue'], ['grn', 'green'], ['ltblu', 'ltblue'], ['pink', 'pink'], ['purple', 'purple'],
   ['red', 'red'], ['ylw', 'yellow']].forEach(function (c) {
    add(c[0] + '-pushpin', 'pushpin', function () { return pushpin(COLOURS[c[1]]); });
  });
  [['blue', 'blue'], ['lightblue', 'ltblue'], ['orange', 'orange'], ['pink', 'pink'], ['purple', 'purple'],
   ['red', 'red'], ['yellow', 'yellow']].forEach(function (c) {
    add(c[0], 'pin', function () { return standard(COLOURS[c[1]]); });
  });
  add('msmarker', 'pin', msmarker);
  Object.keys(GLYPHS).forEach(function (id) { add(id, 'sign', function () { return sign(id); }); });

  // The map's standard marker (no symbol chosen) and its shadow, 20 x 34 and 37 x 34.
  function standardMarker(fill, stroke) {
    return svg(20, 34, '<path d="M10 33C10 33 1.5 19.5 1.5 10a8.5 8.5 0 0 1 17 0C18.5 19.5 10 33 10 33z" fill="' +
      fill + '" stroke="' + stroke + '" stroke-width="1.3"/><circle cx="10" cy="10" r="3.3" fill="' + stroke + '"/>');
  }
  var STANDARD_SHADOW = svg(37, 34, '<ellipse cx="19" cy="29" rx="13" ry="4.5" fill="#000" fill-opacity="0.22"' +
    ' transform="skewX(-35) translate(20 0)"/>');

  var ids = Object.keys(SYMBOLS).sort();

  // The drawing of an icon set file name ("red-dot.png", "poi.shadow.png", "msmarker.shadow.png"), or null
  // when the set has no such file here.
  function fileSvg(name) {
    var m = /^([a-z0-9_-]+?)(\.shadow)?\.png$/.exec(name);
    var symbol = m && Object.prototype.hasOwnProperty.call(SYMBOLS, m[1]) ? SYMBOLS[m[1]] : null;
    if (!symbol) return null;
    return m[2] ? SHADOWS[symbol.shape] : symbol.draw();
  }

  root.PinforgeSymbols = {
    ids: ids,
    fileSvg: fileSvg,
    standardMarker: standardMarker,
    standardImage: standardMarker('#ea4335', '#8c1a10'),
    standardShadow: STANDARD_SHADOW
  };
})(typeof window !== 'undefined' ? window : globalThis);
