/* A reader for the marker statements, which runs them without the script compiler.
 *
 * The program writes the markers, lines, windows and labels of a page as a few fixed forms of statement,
 * one per line (markerscript.js). Compiling ten thousand markers' worth of them costs the browser far more
 * than the statements do when they run, so this reader recognises each form by a pattern and does what the
 * statement says: the same objects, the same page-wide names (`var markerN` becomes window.markerN), the
 * same listeners, in the same order. It stops at the first line that is not one of these forms exactly; the
 * rest of the text, from that line on, runs as a script as before. A statement that throws stops every
 * statement after it and is reported as an error of the page, as in a script. */
(function (root, PF) {
  'use strict';

  // A number as the program writes coordinates: an optional sign, blanks around it, no leading zero (a
  // script reads "017" as octal).
  var NUMBER = '[ \\t]*[-+]?[ \\t]*(?:(?:0|[1-9]\\d*)(?:\\.\\d*)?|\\.\\d+)[ \\t]*';
  var LATLNG = 'new GLatLng\\((' + NUMBER + '),(' + NUMBER + ')\\)';
  // The text of a window or label: no double quote and no line break inside; a backslash only before a
  // backslash, a slash or "!" (how the program escapes a backslash and what would end the script).
  var TEXT = '"((?:[^"\\\\\\r\\n]|\\\\[\\\\/!])*)"';
  var INT = '(-?(?:0|[1-9]\\d*))';
  var NAME = '((?:marker|icon)[1-9]\\d*)';
  var END = '(?:\\r?\\n|$)';

  function form(source) { return new RegExp(source + END, 'y'); }

  // The icon block and the marker block, as the program writes them for each marker, are read in one go
  // (the program gives every icon the same sizes); a block that differs in any way is read statement by
  // statement.
  var ICON_BLOCK = new RegExp([
    'var (icon[1-9]\\d*) = new GIcon\\(\\);', '\\1\\.image = \'([^\'\\\\\\r\\n]*)\';',
    '\\1\\.shadow = \'([^\'\\\\\\r\\n]*)\';', '\\1\\.iconSize = new GSize\\(32, 32\\);',
    '\\1\\.shadowSize = new GSize\\(59, 32\\);', '\\1\\.iconAnchor = new GPoint\\(16, 32\\);',
    '\\1\\.infoWindowAnchor = new GPoint\\(16, 0\\);', '\\1\\.infoShadowAnchor = new GPoint\\(18, 25\\);'
  ].join('\\r?\\n') + END, 'y');
  var MARKER_BLOCK = new RegExp(
    'var (marker[1-9]\\d*)=new GMarker\\(' + LATLNG + '(?:, (icon[1-9]\\d*))?\\);\\r?\\n' +
    '(map\\.addOverlay\\(\\1\\);\\r?\\n)?' +
    '(?:GEvent\\.addListener\\(\\1, "click", function\\(\\)\\{\\r?\\n\\1' +
    '\\.openInfoWindowHtml\\(' + TEXT + '\\);\\r?\\n\\}\\);\\r?\\n)?' +
    '(?:GEvent\\.addListener\\(\\1, "mouseover", function\\(\\)\\{\\1' +
    '\\.openInfoWindowHtml\\(' + TEXT + '\\);\\}\\);\\r?\\n' +
    '(GEvent\\.addListener\\(\\1, "mouseout", function\\(\\)\\{\\1\\.closeInfoWindow\\(\\)\\}\\);\\r?\\n)?)?',
    'y');

  var FORMS = {
    iconBlock: ICON_BLOCK,
    markerBlock: MARKER_BLOCK,
    icon: form('var (icon[1-9]\\d*) = new GIcon\\(\\);'),
    iconImage: form('(icon[1-9]\\d*)\\.(image|shadow) = \'([^\'\\\\\\r\\n]*)\';'),
    iconPoint: form('(icon[1-9]\\d*)\\.(iconSize|shadowSize|iconAnchor|infoWindowAnchor|infoShadowAnchor) = ' +
                    'new (GSize|GPoint)\\(' + INT + ', ' + INT + '\\);'),
    marker: form('var (marker[1-9]\\d*)=new GMarker\\(' + LATLNG + '(?:, (icon[1-9]\\d*))?\\);'),
    overlay: form('map\\.addOverlay\\(' + NAME + '\\);'),
    line: form('map\\.addOverlay\\(new GPolyline\\(\\[' + LATLNG + ',' + LATLNG + '\\], \'(#[0-9A-Fa-f]{6})\', ' +
               INT + ', (-?\\d+\\.\\d+)\\)\\);'),
    click: form('GEvent\\.addListener\\(' + NAME + ', "(click|mouseover)", function\\(\\)\\{(\\r?\\n)?' + NAME +
                '\\.openInfoWindowHtml\\(' + TEXT + '\\);(\\r?\\n)?\\}\\);'),
    close: form('GEvent\\.addListener\\(' + NAME + ', "mouseout", function\\(\\)\\{' + NAME +
                '\\.closeInfoWindow\\(\\)\\}\\);'),
    waypoint: form('osWaypoints\\[(0|[1-9]\\d*)\\]=' + LATLNG + ';'),
    label: form('new UserLabel\\(map, (true|false), ' + LATLNG + ', ' + TEXT + ', ' + INT + ', ' + INT + ', ' +
                INT + ', ' + INT + '\\);')
  };
  var BLANK_LINES = /(?:[ \t]*\r?\n)+/y;

  function number(text) {
    return Number(text.indexOf(' ') < 0 && text.indexOf('\t') < 0 ? text : text.replace(/[ \t]/g, ''));
  }
  function latLng(lat, lng) { return new root.GLatLng(number(lat), number(lng)); }
  // The string a script reads from TEXT: every escape stands for the character after the backslash.
  function unescaped(text) { return text.indexOf('\\') < 0 ? text : text.replace(/\\(.)/g, '$1'); }

  // The page-wide names the statements declare (`var markerN`, `var iconN`). They are defined on the window
  // together once the reading stops, as `var` defines them (not deletable), and before anything could ask
  // for them: defined one by one between the other statements' work, they cost several times as much. A
  // name looked up meanwhile is looked up after defining those waiting.
  var waitingNames = [];
  var lastIcon = { name: '', icon: null };  // the icon block just read, for the marker block after it
  var waitingValues = [];
  var DECLARED = { value: undefined, writable: true, enumerable: true, configurable: false };
  function declare(name, value) {
    waitingNames.push(name);
    waitingValues.push(value);
    if (name === lastIcon.name) lastIcon.name = '';
  }
  function defineDeclared() {
    for (var i = 0; i < waitingNames.length; i++) {
      DECLARED.value = waitingValues[i];
      try {
        Object.defineProperty(root, waitingNames[i], DECLARED);
      } catch (e) {
        root[waitingNames[i]] = waitingValues[i];  // one that cannot be redefined is assigned, as by a script
      }
    }
    DECLARED.value = undefined;
    waitingNames = [];
    waitingValues = [];
  }

  // The value of a page-wide name, as a script reads it: a name declared nowhere is an error.
  function lookup(name) {
    if (!(name in root) && waitingNames.length) defineDeclared();
    if (!(name in root)) throw new ReferenceError(name + ' is not defined');
    return root[name];
  }

  // A listener's body as the statement writes it: it looks its marker up by name when it runs.
  function opener(name, html) {
    return function () { lookup(name).openInfoWindowHtml(html); };
  }
  function closer(name) {
    return function () { lookup(name).closeInfoWindow(); };
  }

  // The statement (or block) of each form at m (the pattern's match), done.
  var DO = {
    iconBlock: function (m) {
      var icon = new root.GIcon();
      declare(m[1], icon);
      icon.image = m[2];
      icon.shadow = m[3];
      icon.iconSize = new root.GSize(32, 32);
      icon.shadowSize = new root.GSize(59, 32);
      icon.iconAnchor = new root.GPoint(16, 32);
      icon.infoWindowAnchor = new root.GPoint(16, 0);
      icon.infoShadowAnchor = new root.GPoint(18, 25);
      lastIcon.name = m[1];
      lastIcon.icon = icon;
    },
    markerBlock: function (m) {
      var name = m[1];
      var icon = m[4] === undefined ? undefined : m[4] === lastIcon.name ? lastIcon.icon : lookup(m[4]);
      var latlng = latLng(m[2], m[3]);
      var marker = icon === undefined ? new root.GMarker(latlng) : new root.GMarker(latlng, icon);
      declare(name, marker);
      if (m[5] !== undefined) root.map.addOverlay(marker);
      // The listeners are made when first asked for (gmap.js): most markers of a large page are never
      // clicked, touched or named.
      if (m[6] !== undefined || m[7] !== undefined) marker.pfDeferred = [name, m[6], m[7], m[8] !== undefined];
    },
    icon: function (m) { declare(m[1], new root.GIcon()); },
    iconImage: function (m) { lookup(m[1])[m[2]] = m[3]; },
    iconPoint: function (m) {
      var x = Number(m[4]);
      var y = Number(m[5]);
      lookup(m[1])[m[2]] = m[3] === 'GSize' ? new root.GSize(x, y) : new root.GPoint(x, y);
    },
    marker: function (m) {
      var latlng = latLng(m[2], m[3]);
      declare(m[1], m[4] === undefined ? new root.GMarker(latlng) : new root.GMarker(latlng, lookup(m[4])));
    },
    overlay: function (m) { root.map.addOverlay(lookup(m[1])); },
    line: function (m) {
      root.map.addOverlay(new root.GPolyline([latLng(m[1], m[2]), latLng(m[3], m[4])], m[5], Number(m[6]),
                                             Number(m[7])));
    },
    click: function (m) { root.GEvent.addListener(lookup(m[1]), m[2], opener(m[4], unescaped(m[5]))); },
    close: function (m) { root.GEvent.addListener(lookup(m[1]), 'mouseout', closer(m[2])); },
    waypoint: function (m) { root.osWaypoints[Number(m[1])] = latLng(m[2], m[3]); },
    label: function (m) {
      new root.UserLabel(root.map, m[1] === 'true', latLng(m[2], m[3]), unescaped(m[4]), Number(m[5]),
                         Number(m[6]), Number(m[7]), Number(m[8]));
    }
  };

  // The listeners of a marker block, made from what the block left: the marker's name, the texts of its
  // click and mouse-over windows (undefined for none) and whether moving out closes the window.
  PF.makeDeferredListeners = function (marker) {
    var name = marker.pfDeferred[0];
    var click = marker.pfDeferred[1];
    var over = marker.pfDeferred[2];
    var closes = marker.pfDeferred[3];
    marker.pfDeferred = null;
    if (click !== undefined) root.GEvent.addListener(marker, 'click', opener(name, unescaped(click)));
    if (over !== undefined) {
      root.GEvent.addListener(marker, 'mouseover', opener(name, unescaped(over)));
      if (closes) root.GEvent.addListener(marker, 'mouseout', closer(name));
    }
  };

  // The forms a line may start, by its first character.
  var BY_START = {
    v: ['iconBlock', 'markerBlock', 'icon', 'marker'], i: ['iconImage', 'iconPoint'], m: ['overlay', 'line'],
    G: ['click', 'close'], o: ['waypoint'], n: ['label']
  };

  // Runs the statements of `text` from its start. Returns where it stopped: text.length when it read all
  // of it, else the start of the first line it does not know (or of the statement that threw, with
  // `failed` set).
  PF.readStatements = function (text) {
    try {
      return readFrom(text);
    } finally {
      defineDeclared();
    }
  };
  function readFrom(text) {
    var at = 0;
    var length = text.length;
    while (at < length) {
      var c = text.charCodeAt(at);
      if (c === 10 || c === 13 || c === 32 || c === 9) {
        BLANK_LINES.lastIndex = at;
        if (!BLANK_LINES.test(text)) return { at: at, failed: false };
        at = BLANK_LINES.lastIndex;
        continue;
      }
      var forms = BY_START[text.charAt(at)];
      var match = null;
      var name = null;
      for (var i = 0; forms && i < forms.length && !match; i++) {
        var pattern = FORMS[forms[i]];
        pattern.lastIndex = at;
        match = pattern.exec(text);
        name = forms[i];
      }
      if (!match) return { at: at, failed: false };
      try {
        DO[name](match);
      } catch (e) {
        defineDeclared();  // what ran before the error stays, as in a script
        PF.reportError(e);
        return { at: at, failed: true };
      }
      at = pattern.lastIndex;
    }
    return { at: length, failed: false };
  }

  // An error of the page's own statements, reported as the browser reports one of a script.
  PF.reportError = function (error) {
    if (typeof root.reportError === 'function') root.reportError(error);
    else setTimeout(function () { throw error; }, 0);
  };
})(window, window.PinforgeMap = window.PinforgeMap || {});
