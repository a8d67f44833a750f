/* velquist-Pinforge map layer: the names of the version 2 map script (GMap2, GLatLng, GMarker, GIcon,
 * GPolyline, GEvent, ...) on top of Leaflet. The marker script of a page is fixed; this layer gives it a
 * working map. Internals that the other files of the layer share live on window.PinforgeMap. */
(function (root, PF) {
  'use strict';

  // ----- Values ------------------------------------------------------------------------------------

  function GLatLng(lat, lng) {
    this.y = Number(lat);
    this.x = Number(lng);
  }
  GLatLng.prototype.lat = function () { return this.y; };
  GLatLng.prototype.lng = function () { return this.x; };
  GLatLng.prototype.toUrlValue = function (precision) {
    var p = precision === undefined ? 6 : precision;
    return PF.round(this.y, p) + ',' + PF.round(this.x, p);
  };
  GLatLng.prototype.equals = function (other) {
    return !!other && other.y === this.y && other.x === this.x;
  };
  GLatLng.prototype.toString = function () { return '(' + this.y + ', ' + this.x + ')'; };

  function GSize(width, height) { this.width = width; this.height = height; }
  function GPoint(x, y) { this.x = x; this.y = y; }

  function GLatLngBounds(sw, ne) {
    this.pf = sw && ne ? L.latLngBounds(PF.toLeaflet(sw), PF.toLeaflet(ne)) : L.latLngBounds([]);
  }
  GLatLngBounds.prototype.extend = function (latlng) { this.pf.extend(PF.toLeaflet(latlng)); };
  GLatLngBounds.prototype.getSouthWest = function () { return PF.fromLeaflet(this.pf.getSouthWest()); };
  GLatLngBounds.prototype.getNorthEast = function () { return PF.fromLeaflet(this.pf.getNorthEast()); };
  GLatLngBounds.prototype.getCenter = function () { return PF.fromLeaflet(this.pf.getCenter()); };
  GLatLngBounds.prototype.contains = function (latlng) { return this.pf.contains(PF.toLeaflet(latlng)); };
  GLatLngBounds.prototype.isEmpty = function () { return !this.pf.isValid(); };

  // A number with at most `digits` decimals and no trailing zeros after the point ("10", "0.5", never "1."
  // for 10 or "-0" for a tiny negative).
  PF.round = function (value, digits) {
    var text = Number(value).toFixed(digits);
    if (text.indexOf('.') >= 0) text = text.replace(/0+$/, '').replace(/\.$/, '');
    return text === '-0' ? '0' : text;
  };
  PF.toLeaflet = function (latlng) { return L.latLng(latlng.y, latlng.x); };
  PF.fromLeaflet = function (ll) { return new GLatLng(ll.lat, ll.lng); };
  PF.isUsable = function (latlng) {
    return !!latlng && isFinite(latlng.y) && isFinite(latlng.x) && Math.abs(latlng.y) <= 90;
  };

  // "lat,lng" text as the program writes coordinates; null when it is not two numbers.
  PF.parseLatLng = function (text) {
    var m = /^\s*([-+]?\d+(?:\.\d*)?|[-+]?\.\d+)\s*,\s*([-+]?\d+(?:\.\d*)?|[-+]?\.\d+)\s*$/.exec(String(text));
    if (!m) return null;
    var latlng = new GLatLng(parseFloat(m[1]), parseFloat(m[2]));
    return PF.isUsable(latlng) ? latlng : null;
  };

  // ----- Events ------------------------------------------------------------------------------------
  // Listeners live on the source object; map events are forwarded from Leaflet once per event type.

  // A source may hold listeners still to be made (`pfDeferred`, from the marker statement reader): they
  // are made, in their order, the first time anything asks for its listeners.
  function madeListeners(source) {
    if (source && source.pfDeferred) PF.makeDeferredListeners(source);
  }

  function listenersOf(source, type, create) {
    madeListeners(source);
    var all = source.pfListeners || (create ? (source.pfListeners = {}) : null);
    if (!all) return null;
    return all[type] || (create ? (all[type] = []) : null);
  }

  var GEvent = {
    addListener: function (source, type, handler) {
      var handle = { source: source, type: type, handler: handler };
      listenersOf(source, type, true).push(handle);
      if (source && typeof source.pfListenTo === 'function') source.pfListenTo(type);
      return handle;
    },
    addDomListener: function (element, type, handler) {
      element.addEventListener(type, handler, false);
      return { element: element, type: type, handler: handler };
    },
    removeListener: function (handle) {
      if (!handle) return;
      if (handle.element) {
        handle.element.removeEventListener(handle.type, handle.handler, false);
        return;
      }
      var list = listenersOf(handle.source, handle.type, false);
      var at = list ? list.indexOf(handle) : -1;
      if (at >= 0) list.splice(at, 1);
    },
    clearListeners: function (source, type) {
      madeListeners(source);
      if (source.pfListeners) delete source.pfListeners[type];
    },
    clearInstanceListeners: function (source) {
      source.pfDeferred = null;
      source.pfListeners = {};
    },
    trigger: function (source, type) {
      var list = listenersOf(source, type, false);
      if (!list || !list.length) return;
      var args = Array.prototype.slice.call(arguments, 2);
      list.slice().forEach(function (handle) { handle.handler.apply(source, args); });
    },
    bind: function (source, type, object, method) {
      return GEvent.addListener(source, type, function () { return method.apply(object, arguments); });
    },
    hasListeners: function (source, type) {
      var list = listenersOf(source, type, false);
      return !!(list && list.length);
    }
  };

  // ----- Map types ---------------------------------------------------------------------------------

  function GMapType(id, name, title) { this.pfId = id; this.pfName = name; this.pfTitle = title; }
  GMapType.prototype.getName = function () { return this.pfName; };

  var G_NORMAL_MAP = new GMapType('normal', 'Karte', 'Stra\u00dfenkarte anzeigen');
  var G_SATELLITE_MAP = new GMapType('satellite', 'Satellit', 'Satellitenbilder anzeigen');
  var G_HYBRID_MAP = new GMapType('hybrid', 'Hybrid', 'Satellitenbilder mit Stra\u00dfennamen anzeigen');
  var G_PHYSICAL_MAP = new GMapType('physical', 'Gel\u00e4nde', 'Gel\u00e4ndekarte anzeigen');
  PF.mapTypes = [G_NORMAL_MAP, G_SATELLITE_MAP, G_HYBRID_MAP, G_PHYSICAL_MAP];
  PF.mapTypeByName = { G_NORMAL_MAP: G_NORMAL_MAP, G_SATELLITE_MAP: G_SATELLITE_MAP,
                       G_HYBRID_MAP: G_HYBRID_MAP, G_PHYSICAL_MAP: G_PHYSICAL_MAP };

  // ----- The map -----------------------------------------------------------------------------------

  // Leaflet event behind each map event of the version 2 script, and how its arguments are formed.
  var MAP_EVENTS = {
    click: ['click', function (e) { return [null, PF.fromLeaflet(e.latlng)]; }],
    dblclick: ['dblclick', function (e) { return [null, PF.fromLeaflet(e.latlng)]; }],
    mousemove: ['mousemove', function (e) { return [PF.fromLeaflet(e.latlng)]; }],
    moveend: ['moveend', function () { return []; }],
    movestart: ['movestart', function () { return []; }],
    dragend: ['dragend', function () { return []; }],
    zoomend: ['zoomend', function () { return []; }]
  };

  function GMap2(container, options) {
    var opts = options || {};
    this.pfContainer = container;
    this.pfLanguage = opts.language || '';
    this.pfForwarded = {};
    this.pfType = null;
    this.pfInfo = null;
    this.pfInfoOwner = null;
    this.pfHovering = false;
    this.pfCenterGiven = false;
    this.L = L.map(container, {
      zoomControl: false,
      attributionControl: false,
      maxZoom: 19,
      worldCopyJump: true,
      closePopupOnClick: true
    });
    this.L.pfOwner = this;
    PF.lastMap = this;
    // Street names of the hybrid type above the images; labels beneath or above the markers.
    this.L.createPane('pfTileLabels').style.zIndex = 250;
    this.L.createPane('pfLabelsBelow').style.zIndex = 450;
    this.L.createPane('pfLabelsAbove').style.zIndex = 640;
    this.L.getPane('pfTileLabels').style.pointerEvents = 'none';
    this.L.getPane('pfLabelsBelow').style.pointerEvents = 'none';
    var attribution = L.control.attribution({
      prefix: '<a href="https://leafletjs.com" target="_blank" rel="noopener">Leaflet</a>'
    }).addTo(this.L);
    // Long attributions wrap rather than run over the scale ruler at the left.
    attribution.getContainer().style.maxWidth = Math.max(container.clientWidth - 140, 160) + 'px';
    this.pfPendingLines = [];
    this.pfRenderer = null;
    this.pfPins = new PF.PinManager(this);
    this.pfLabels = new PF.LabelManager(this);
    var self = this;
    this.L.on('zoomend', function () { GEvent.trigger(self, 'pfzoom'); });
  }

  GMap2.prototype.pfListenTo = function (type) {
    var entry = MAP_EVENTS[type];
    if (!entry || this.pfForwarded[type]) return;
    this.pfForwarded[type] = true;
    var self = this;
    this.L.on(entry[0], function (e) { GEvent.trigger.apply(null, [self, type].concat(entry[1](e))); });
  };

  GMap2.prototype.setCenter = function (latlng, zoom, type) {
    var z = zoom === undefined || zoom === null || !isFinite(zoom) ? this.L.getZoom() || 0 : Number(zoom);
    if (PF.isUsable(latlng)) {
      this.L.setView(PF.toLeaflet(latlng), z, { animate: false });
      this.pfCenterGiven = true;
    } else {
      this.L.setView(PF.defaultCenter, z, { animate: false });
    }
    this.setMapType(type || this.pfType || G_NORMAL_MAP);
  };
  GMap2.prototype.getCenter = function () { return PF.fromLeaflet(this.L.getCenter()); };
  GMap2.prototype.getZoom = function () { return this.L.getZoom(); };
  GMap2.prototype.setZoom = function (zoom) { this.L.setZoom(zoom); };
  GMap2.prototype.zoomIn = function () { this.L.zoomIn(); };
  GMap2.prototype.zoomOut = function () { this.L.zoomOut(); };
  GMap2.prototype.panTo = function (latlng) { this.L.panTo(PF.toLeaflet(latlng)); };
  GMap2.prototype.panBy = function (distance) { this.L.panBy([-distance.width, -distance.height]); };
  GMap2.prototype.getBounds = function () {
    var b = this.L.getBounds();
    return new GLatLngBounds(PF.fromLeaflet(b.getSouthWest()), PF.fromLeaflet(b.getNorthEast()));
  };
  GMap2.prototype.getBoundsZoomLevel = function (bounds) { return this.L.getBoundsZoom(bounds.pf); };
  GMap2.prototype.getContainer = function () { return this.pfContainer; };
  GMap2.prototype.checkResize = function () { this.L.invalidateSize(); };
  GMap2.prototype.enableScrollWheelZoom = function () { this.L.scrollWheelZoom.enable(); };
  GMap2.prototype.disableScrollWheelZoom = function () { this.L.scrollWheelZoom.disable(); };
  GMap2.prototype.enableDoubleClickZoom = function () { this.L.doubleClickZoom.enable(); };
  GMap2.prototype.disableDoubleClickZoom = function () { this.L.doubleClickZoom.disable(); };
  GMap2.prototype.enableDragging = function () { this.L.dragging.enable(); };
  GMap2.prototype.disableDragging = function () { this.L.dragging.disable(); };
  GMap2.prototype.enableContinuousZoom = function () {};
  GMap2.prototype.addMapType = function () {};
  GMap2.prototype.removeMapType = function () {};
  GMap2.prototype.getMapTypes = function () { return PF.mapTypes.slice(); };
  GMap2.prototype.getCurrentMapType = function () { return this.pfType; };
  GMap2.prototype.setMapType = function (type) {
    if (!(type instanceof GMapType) || type === this.pfType) return;
    var previous = this.pfType;
    if (this.pfTiles) this.pfTiles.forEach(function (layer) { layer.remove(); });
    this.pfType = type;
    this.pfTiles = PF.createTileLayers(type);
    var map = this.L;
    this.pfTiles.forEach(function (layer) { layer.addTo(map); });
    if (previous) GEvent.trigger(this, 'maptypechanged');
  };
  GMap2.prototype.setUIToDefault = function () {
    this.addControl(new GLargeMapControl());
    this.addControl(new GMapTypeControl());
    this.addControl(new GScaleControl());
  };
  GMap2.prototype.addControl = function (control, position) {
    if (!control || typeof control.pfCreate !== 'function') return;
    control.pfControl = control.pfCreate(this, position);
    if (control.pfControl) control.pfControl.addTo(this.L);
  };
  GMap2.prototype.removeControl = function (control) {
    if (control && control.pfControl) control.pfControl.remove();
  };
  GMap2.prototype.addOverlay = function (overlay) {
    if (overlay && typeof overlay.pfAddTo === 'function') overlay.pfAddTo(this);
  };
  GMap2.prototype.removeOverlay = function (overlay) {
    if (overlay && typeof overlay.pfRemove === 'function') overlay.pfRemove(this);
  };
  GMap2.prototype.clearOverlays = function () {
    this.pfPins.clear();
    this.pfLabels.clear();
    this.pfPendingLines = [];
    var map = this.L;
    this.L.eachLayer(function (layer) { if (layer.pfOverlay) map.removeLayer(layer); });
  };

  // Info windows: one at a time. One opened while the mouse hovers a marker does not pan the map, since
  // panning under the pointer would fire mouse-out at once.
  GMap2.prototype.openInfoWindowHtml = function (latlng, html, options) {
    var anchor = (options && options.pfAnchor) || { x: 0, y: 0 };
    this.closeInfoWindow();
    var room = this.pfWindowRoom();
    var popup = L.popup({
      maxWidth: room.width,
      minWidth: 60,
      autoPan: !this.pfHovering,
      autoPanPaddingTopLeft: room.topLeft,
      offset: L.point(anchor.x, anchor.y + 7),
      className: 'pf-info'
    }).setLatLng(PF.toLeaflet(latlng)).setContent(html);
    this.pfInfo = popup;
    this.pfInfoOwner = (options && options.pfOwner) || null;
    var self = this;
    popup.on('remove', function () {
      if (self.pfInfo === popup) { self.pfInfo = null; self.pfInfoOwner = null; }
      GEvent.trigger(self, 'infowindowclose');
    });
    popup.openOn(this.L);
    GEvent.trigger(this, 'infowindowopen');
  };
  // Where a window fits. On a small map (a phone, upright or on its side) it keeps right of the controls
  // at the top left and below those at the top right, so that no control covers it, and is never wider
  // than the room left; a large map has room enough beside its controls.
  var SMALL_MAP_WIDTH = 600;
  var SMALL_MAP_HEIGHT = 400;
  GMap2.prototype.pfWindowRoom = function () {
    var size = this.L.getSize();
    if (size.x >= SMALL_MAP_WIDTH && size.y >= SMALL_MAP_HEIGHT) return { width: 420, topLeft: L.point(5, 5) };
    var corner = function (map, name) {
      var box = map.pfContainer.querySelector('.leaflet-control-container .leaflet-' + name);
      return box ? box.getBoundingClientRect() : { width: 0, height: 0 };
    };
    var left = corner(this, 'top.leaflet-left').width + 8;
    var top = corner(this, 'top.leaflet-right').height + 8;
    // The window's frame and margins add about 40 pixels to the width of its content.
    return { width: Math.max(120, Math.min(420, size.x - left - 48)), topLeft: L.point(left, top) };
  };
  GMap2.prototype.openInfoWindow = function (latlng, node, options) {
    this.openInfoWindowHtml(latlng, node, options);
  };
  GMap2.prototype.closeInfoWindow = function () {
    if (this.pfInfo) this.L.closePopup(this.pfInfo);
  };
  GMap2.prototype.getInfoWindow = function () { return this.pfInfo; };

  // Everything the marker script queued is placed; a centre that was no coordinate gives way to the first
  // marker.
  GMap2.prototype.pfFinish = function () {
    if (!this.pfCenterGiven) {
      var first = this.pfPins.first();
      if (first) this.L.setView(PF.toLeaflet(first.pfLatLng), this.L.getZoom(), { animate: false });
    }
    if (this.pfPendingLines.length >= RUNS_FROM_LINES) {
      // Many lines wait for the map's first picture with its markers, which are what a visitor clicks:
      // they are drawn right after it.
      var self = this;
      requestAnimationFrame(function () { setTimeout(function () { self.pfFlushLines(); }, 0); });
    } else {
      this.pfFlushLines();
    }
    this.pfPins.update(true);
    this.pfLabels.update();
  };

  // Lines wait until the script has added all of them, and are drawn as SVG paths. When there are many,
  // lines that follow each other in the same style are the parts of one path, drawn in their order: a
  // thousand lines then cost the map's start a few map objects rather than a thousand, and the browser
  // draws the path beside the page's own work, where a canvas would be drawn on the page's thread after
  // every move.
  var RUNS_FROM_LINES = 500;
  GMap2.prototype.pfQueueLine = function (line) {
    this.pfPendingLines.push(line);
    if (this.pfPendingLines.length > 1) return;
    var self = this;
    // A marker script that runs in parts leaves its lines to pfFinish, so that they are drawn together.
    setTimeout(function () { if (!PF.markerScriptRunning) self.pfFlushLines(); }, 0);
  };
  GMap2.prototype.pfFlushLines = function () {
    var lines = this.pfPendingLines;
    this.pfPendingLines = [];
    if (lines.length >= RUNS_FROM_LINES) {
      drawInRuns(this, lines);
      return;
    }
    for (var i = 0; i < lines.length; i++) lines[i].pfDraw(this);
  };
  GMap2.prototype.pfLineRenderer = function () {
    return this.pfRenderer || (this.pfRenderer = L.svg({ padding: 0.5 }));
  };

  PF.defaultCenter = L.latLng(49.388447, 8.856104);

  // ----- Lines -------------------------------------------------------------------------------------

  function GPolyline(points, color, weight, opacity) {
    this.pfPoints = (points || []).filter(PF.isUsable);
    this.pfStyle = {
      color: color || '#0000ff',
      weight: weight === undefined || weight === null ? 5 : Number(weight),
      opacity: opacity === undefined || opacity === null ? 0.45 : Number(opacity)
    };
    this.pfHidden = false;
    this.pfMap = null;
    this.pfLine = null;
    this.pfRun = null;
  }
  GPolyline.prototype.pfAddTo = function (map) {
    if (this.pfMap || this.pfPoints.length < 2) return;
    this.pfMap = map;
    map.pfQueueLine(this);
  };
  function lineOptions(style, map) {
    return { color: style.color, weight: style.weight, opacity: style.opacity, stroke: style.weight > 0,
             interactive: false, renderer: map.pfLineRenderer() };
  }
  GPolyline.prototype.pfDraw = function (map) {
    this.pfLine = L.polyline(this.pfPoints.map(PF.toLeaflet), lineOptions(this.pfStyle, map));
    if (this.pfHidden) this.pfLine.setStyle({ opacity: 0 });
    this.pfLine.pfOverlay = true;
    this.pfLine.addTo(map.L);
  };
  GPolyline.prototype.pfRemove = function (map) {
    if (this.pfMap !== map) return;
    if (this.pfRun) this.pfRun.remove(this);
    else if (this.pfLine) this.pfLine.remove();
    else map.pfPendingLines = map.pfPendingLines.filter(function (l) { return l !== this; }, this);
    this.pfLine = null;
    this.pfRun = null;
    this.pfMap = null;
  };
  GPolyline.prototype.getVertexCount = function () { return this.pfPoints.length; };
  GPolyline.prototype.getVertex = function (i) { return this.pfPoints[i]; };
  GPolyline.prototype.hide = function () { this.pfSetHidden(true); };
  GPolyline.prototype.show = function () { this.pfSetHidden(false); };
  GPolyline.prototype.pfSetHidden = function (hidden) {
    this.pfHidden = hidden;
    if (this.pfRun) this.pfRun.draw();
    else if (this.pfLine) this.pfLine.setStyle(hidden ? { opacity: 0 } : this.pfStyle);
  };

  // Lines of one style, one after the other, drawn as the parts of one map object; a hidden one is left
  // out.
  function LineRun(map, style) {
    this.map = map;
    this.style = style;
    this.lines = [];
    this.leaf = null;
  }
  LineRun.prototype.draw = function () {
    var parts = [];
    for (var i = 0; i < this.lines.length; i++) {
      if (!this.lines[i].pfHidden) parts.push(this.lines[i].pfPoints.map(PF.toLeaflet));
    }
    if (this.leaf) {
      this.leaf.setLatLngs(parts);
      return;
    }
    this.leaf = L.polyline(parts, lineOptions(this.style, this.map));
    this.leaf.pfOverlay = true;
    this.leaf.addTo(this.map.L);
  };
  LineRun.prototype.remove = function (line) {
    this.lines = this.lines.filter(function (l) { return l !== line; });
    this.draw();
  };

  function sameStyle(a, b) { return a.color === b.color && a.weight === b.weight && a.opacity === b.opacity; }

  function drawInRuns(map, lines) {
    var run = null;
    for (var i = 0; i < lines.length; i++) {
      var line = lines[i];
      if (!run || !sameStyle(run.style, line.pfStyle)) {
        if (run) run.draw();
        run = new LineRun(map, line.pfStyle);
      }
      run.lines.push(line);
      line.pfRun = run;
    }
    if (run) run.draw();
  }

  // Traffic information came from the old map service only; the overlay is accepted and draws nothing.
  function GTrafficOverlay() {}
  GTrafficOverlay.prototype.pfAddTo = function () {};
  GTrafficOverlay.prototype.pfRemove = function () {};
  GTrafficOverlay.prototype.hide = function () {};
  GTrafficOverlay.prototype.show = function () {};

  function GBrowserIsCompatible() { return true; }
  function GUnload() {}

  var names = {
    GLatLng: GLatLng, GSize: GSize, GPoint: GPoint, GLatLngBounds: GLatLngBounds, GEvent: GEvent,
    GMapType: GMapType, G_NORMAL_MAP: G_NORMAL_MAP, G_SATELLITE_MAP: G_SATELLITE_MAP,
    G_HYBRID_MAP: G_HYBRID_MAP, G_PHYSICAL_MAP: G_PHYSICAL_MAP, G_DEFAULT_MAP_TYPES: PF.mapTypes.slice(0, 3),
    GMap2: GMap2, GMap: GMap2, GPolyline: GPolyline, GTrafficOverlay: GTrafficOverlay,
    GBrowserIsCompatible: GBrowserIsCompatible, GUnload: GUnload
  };
  Object.keys(names).forEach(function (name) { root[name] = names[name]; });
})(window, window.PinforgeMap = window.PinforgeMap || {});
