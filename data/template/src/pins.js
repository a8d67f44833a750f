/* Markers and labels.
 *
 * A page may hold ten thousand markers. Creating a map object for each at once freezes the browser, so a
 * GMarker is only a small record until it is seen: the PinManager keeps the records, and after every move
 * of the map it creates and places the Leaflet markers inside the view (plus half a view around it) and
 * drops those that left it. When a page has many markers and the map is zoomed out, markers that fall
 * into the same cell of a pixel grid are drawn as one numbered group; a click on a group zooms in on it.
 * Labels are handled the same way and stay hidden while groups are shown. */
(function (root, PF) {
  'use strict';

  var CLUSTER_MIN_MARKERS = 300;   // pages with fewer markers never group them
  var CLUSTER_BELOW_ZOOM = 16;     // grouping stops from this zoom level on
  var CLUSTER_CELL_PX = 56;
  var LABEL_LIMIT = 400;           // more labels than this in view are unreadable; none is drawn then
  var VIEW_MARGIN = 0.5;           // share of the view size kept around it

  // ----- Icons -------------------------------------------------------------------------------------

  function svgUrl(svg) { return 'data:image/svg+xml,' + encodeURIComponent(svg); }
  var SYMBOLS = root.PinforgeSymbols;
  // The standard marker in other colours (the search shows its hit in green).
  PF.pinImage = function (fill, stroke) { return svgUrl(SYMBOLS.standardMarker(fill, stroke)); };
  var DEFAULT_IMAGE = svgUrl(SYMBOLS.standardImage);
  var DEFAULT_SHADOW = svgUrl(SYMBOLS.standardShadow);

  // The marker script names its symbols and shadows by their addresses in the old map service's icon set
  // ("<host>/mapfiles/ms/micons/red-dot.png", ".../poi.shadow.png", ".../msmarker.shadow.png"). The page
  // draws every symbol of the editor's catalogue itself, so such an address becomes the page's own image
  // and nothing is fetched; any other address is used as it stands.
  var ICON_SET_FILE = /\/mapfiles\/ms\/micons\/([^\/?#]+)$/;
  var localImages = {};
  function localImage(url) {
    if (!url) return url;
    if (Object.prototype.hasOwnProperty.call(localImages, url)) return localImages[url];
    var m = ICON_SET_FILE.exec(url);
    var drawn = m ? SYMBOLS.fileSvg(m[1]) : null;
    return (localImages[url] = drawn ? svgUrl(drawn) : url);
  }

  // Puts the content of a <template> in its place with the icon set's images made local. The table of
  // contents waits in one, because an <img> in the page itself would be fetched from the icon set's host
  // before any script could change its address.
  PF.placeWithLocalImages = function (template) {
    if (!template || !template.content) return;
    PF.localiseImages(template.content, false);
    template.parentNode.replaceChild(document.importNode(template.content, true), template);
  };
  // The icon set's images below `node` made local; `lazy` leaves each to be drawn when it comes into view.
  PF.localiseImages = function (node, lazy) {
    var images = node.querySelectorAll('img[src]');
    for (var i = 0; i < images.length; i++) {
      var src = images[i].getAttribute('src');
      var local = localImage(src);
      if (lazy) images[i].loading = 'lazy';
      if (local !== src) images[i].setAttribute('src', local);
    }
  };

  var NO_COPY = {};
  function GIcon(copy, image) {
    var from = copy || NO_COPY;
    this.image = image || from.image || '';
    this.shadow = from.shadow || '';
    this.iconSize = from.iconSize || null;
    this.shadowSize = from.shadowSize || null;
    this.iconAnchor = from.iconAnchor || null;
    this.infoWindowAnchor = from.infoWindowAnchor || null;
    this.infoShadowAnchor = from.infoShadowAnchor || null;
  }

  var G_DEFAULT_ICON = new GIcon();
  G_DEFAULT_ICON.image = DEFAULT_IMAGE;
  G_DEFAULT_ICON.shadow = DEFAULT_SHADOW;
  G_DEFAULT_ICON.iconSize = { width: 20, height: 34 };
  G_DEFAULT_ICON.shadowSize = { width: 37, height: 34 };
  G_DEFAULT_ICON.iconAnchor = { x: 9, y: 34 };
  G_DEFAULT_ICON.infoWindowAnchor = { x: 9, y: 2 };

  function sizeOf(size, fallback) {
    return size ? [Number(size.width), Number(size.height)] : fallback;
  }
  function iconGeometry(icon) {
    var size = sizeOf(icon.iconSize, [20, 34]);
    var anchor = icon.iconAnchor ? [icon.iconAnchor.x, icon.iconAnchor.y] : [size[0] / 2, size[1]];
    var info = icon.infoWindowAnchor ? [icon.infoWindowAnchor.x, icon.infoWindowAnchor.y] : [anchor[0], 0];
    return { size: size, anchor: anchor, info: { x: info[0] - anchor[0], y: info[1] - anchor[1] } };
  }

  // An image that is not one of the page's own comes from wherever its address points. When it cannot be
  // loaded (a preview without network), the marker shows the built-in pin instead of a broken image, and
  // no shadow.
  var PinIcon = L.Icon.extend({
    createIcon: function (old) {
      var img = L.Icon.prototype.createIcon.call(this, old);
      img.onerror = function () {
        img.onerror = null;
        img.src = DEFAULT_IMAGE;
        img.classList.add('pf-icon-fallback');
        // A shadow that did load belongs to the image that failed, not to the built-in pin.
        if (img.pfShadow) img.pfShadow.style.display = 'none';
      };
      this.pfLastImage = img;
      return img;
    },
    // Leaflet asks for a marker's shadow right after its image.
    createShadow: function (old) {
      var img = L.Icon.prototype.createShadow.call(this, old);
      if (this.pfLastImage) this.pfLastImage.pfShadow = img;
      this.pfLastImage = null;
      if (img) img.onerror = function () { img.onerror = null; img.style.display = 'none'; };
      return img;
    }
  });

  var iconCache = {};
  function leafletIcon(icon) {
    var g = iconGeometry(icon);
    var shadowSize = sizeOf(icon.shadowSize, null);
    var key = [icon.image, icon.shadow, g.size, g.anchor, shadowSize].join('|');
    var cached = iconCache[key];
    if (cached) return cached;
    var options = {
      iconUrl: localImage(icon.image) || DEFAULT_IMAGE,
      iconSize: g.size,
      iconAnchor: g.anchor,
      popupAnchor: [g.info.x, g.info.y],
      className: 'pf-icon'
    };
    if (icon.shadow) {
      options.shadowUrl = localImage(icon.shadow);
      options.shadowSize = shadowSize || g.size;
      options.shadowAnchor = g.anchor;
    }
    return (iconCache[key] = new PinIcon(options));
  }

  // ----- Markers -----------------------------------------------------------------------------------

  // Markers (and labels and groups, which are markers too) are moved to their place by a plain 2D
  // translation. Leaflet's 3D one gives every marker a compositing layer of its own, and with hundreds of
  // markers in view each picture of the map then takes the browser many milliseconds to hand over. The
  // panes that move and zoom the map keep theirs.
  function placeAt(element, point) {
    element._leaflet_pos = point;
    element.style.transform = 'translate(' + point.x + 'px,' + point.y + 'px)';
  }
  if (L.Browser.any3d) {
    L.Marker.prototype._setPos = function (point) {
      if (this._icon) placeAt(this._icon, point);
      if (this._shadow) placeAt(this._shadow, point);
      this._zIndex = point.y + this.options.zIndexOffset;
      this._resetZIndex();
    };
  }

  function GMarker(latlng, iconOrOptions) {
    var options = iconOrOptions instanceof GIcon ? { icon: iconOrOptions } : (iconOrOptions || {});
    this.pfLatLng = latlng;
    this.pfIcon = options.icon instanceof GIcon ? options.icon : G_DEFAULT_ICON;
    this.pfTitle = options.title || '';
    this.pfHidden = !!options.hide;
    this.pfMap = null;
    this.pfLeaf = null;
    this.pfDeferred = null;
  }

  GMarker.prototype.getLatLng = function () { return this.pfLatLng; };
  GMarker.prototype.getPoint = GMarker.prototype.getLatLng;
  GMarker.prototype.getIcon = function () { return this.pfIcon; };
  GMarker.prototype.getTitle = function () { return this.pfTitle; };
  GMarker.prototype.isHidden = function () { return this.pfHidden; };
  GMarker.prototype.hide = function () { this.pfHidden = true; if (this.pfMap) this.pfMap.pfPins.refresh(); };
  GMarker.prototype.show = function () { this.pfHidden = false; if (this.pfMap) this.pfMap.pfPins.refresh(); };
  GMarker.prototype.setLatLng = function (latlng) {
    this.pfLatLng = latlng;
    if (this.pfLeaf) this.pfLeaf.setLatLng(PF.toLeaflet(latlng));
    if (this.pfMap) this.pfMap.pfPins.moved(this);
  };
  GMarker.prototype.setImage = function (url) {
    var icon = new GIcon(this.pfIcon, url);
    this.pfIcon = icon;
    if (this.pfLeaf) this.pfLeaf.setIcon(leafletIcon(icon));
  };
  GMarker.prototype.pfAddTo = function (map) {
    if (this.pfMap || !PF.isUsable(this.pfLatLng)) return;
    this.pfMap = map;
    map.pfPins.add(this);
  };
  GMarker.prototype.pfRemove = function (map) {
    if (this.pfMap !== map) return;
    map.pfPins.remove(this);
    this.pfMap = null;
  };
  GMarker.prototype.openInfoWindowHtml = function (html, options) {
    var map = this.pfMap || PF.lastMap;
    if (!map) return;
    map.openInfoWindowHtml(this.pfLatLng, html,
      { pfAnchor: iconGeometry(this.pfIcon).info, pfOwner: this, maxWidth: options && options.maxWidth });
  };
  GMarker.prototype.openInfoWindow = GMarker.prototype.openInfoWindowHtml;
  GMarker.prototype.closeInfoWindow = function () {
    var map = this.pfMap || PF.lastMap;
    if (map && map.pfInfoOwner === this) map.closeInfoWindow();
  };

  // The Leaflet marker, made the first time the marker is in view.
  GMarker.prototype.pfLeaflet = function () {
    if (this.pfLeaf) return this.pfLeaf;
    var self = this;
    var leaf = L.marker(PF.toLeaflet(this.pfLatLng), {
      icon: leafletIcon(this.pfIcon),
      title: this.pfTitle,
      keyboard: false,
      riseOnHover: true
    });
    leaf.on('click', function () {
      root.GEvent.trigger(self, 'click', self.pfLatLng);
      if (self.pfMap) root.GEvent.trigger(self.pfMap, 'click', self, null, self.pfLatLng);
    });
    leaf.on('dblclick', function () { root.GEvent.trigger(self, 'dblclick', self.pfLatLng); });
    leaf.on('mouseover', function () {
      var map = self.pfMap;
      if (map) map.pfHovering = true;
      try {
        root.GEvent.trigger(self, 'mouseover', self.pfLatLng);
      } finally {
        if (map) map.pfHovering = false;
      }
    });
    leaf.on('mouseout', function () { root.GEvent.trigger(self, 'mouseout', self.pfLatLng); });
    leaf.pfPin = this;
    this.pfLeaf = leaf;
    return leaf;
  };

  // ----- Viewport culling and grouping ---------------------------------------------------------------

  // The projection reads only `lat` and `lng`; one object serves every call of a page's start.
  var projected = { lat: 0, lng: 0 };
  function pixelAtZoom0(latlng) {
    projected.lat = latlng.y;
    projected.lng = latlng.x;
    return L.CRS.EPSG3857.latLngToPoint(projected, 0);
  }

  // The pixel rectangle of the view at the current zoom, widened by `margin` (a share of the view's size)
  // and out to whole cells of the grouping grid, or null before the map has a view. A cell is thus either
  // wholly inside or wholly outside, so its group stands for the same markers whatever the margin.
  function viewWindow(map, margin) {
    if (!map._loaded) return null;
    var view = map.getPixelBounds();
    var size = view.getSize();
    var cell = CLUSTER_CELL_PX;
    return {
      zoom: map.getZoom(),
      scale: Math.pow(2, map.getZoom()),
      minX: Math.floor((view.min.x - size.x * margin) / cell) * cell,
      maxX: Math.ceil((view.max.x + size.x * margin) / cell) * cell,
      minY: Math.floor((view.min.y - size.y * margin) / cell) * cell,
      maxY: Math.ceil((view.max.y + size.y * margin) / cell) * cell
    };
  }
  function outside(win, x, y) { return x < win.minX || x >= win.maxX || y < win.minY || y >= win.maxY; }

  function PinManager(owner) {
    var self = this;
    this.owner = owner;
    this.pins = [];
    this.shown = [];
    this.groups = new Map();  // group marker by the cell, zoom and members it stands for
    this.round = 0;
    this.pending = false;
    this.layer = L.layerGroup().addTo(owner.L);
    owner.L.on('moveend', function () { self.update(); });
  }

  PinManager.prototype.add = function (pin) {
    pin.pfP0 = pixelAtZoom0(pin.pfLatLng);
    pin.pfSlot = this.pins.length;
    this.pins.push(pin);
    this.refresh();
  };
  PinManager.prototype.remove = function (pin) {
    var at = this.pins.indexOf(pin);
    if (at < 0) return;
    this.pins.splice(at, 1);
    if (pin.pfShown) { this.layer.removeLayer(pin.pfLeaf); pin.pfShown = false; }
    this.shown = this.shown.filter(function (p) { return p !== pin; });
    this.refresh();
  };
  PinManager.prototype.moved = function (pin) { pin.pfP0 = pixelAtZoom0(pin.pfLatLng); this.refresh(); };
  PinManager.prototype.clear = function () {
    this.pins.forEach(function (pin) { pin.pfMap = null; pin.pfShown = false; });
    this.pins = [];
    this.shown = [];
    this.layer.clearLayers();
    this.groups = new Map();
  };
  PinManager.prototype.first = function () { return this.pins[0] || null; };
  PinManager.prototype.grouping = function () {
    return this.pins.length >= CLUSTER_MIN_MARKERS && this.owner.L.getZoom() < CLUSTER_BELOW_ZOOM;
  };

  // Several changes in one script run lead to one update afterwards.
  PinManager.prototype.refresh = function () {
    if (this.pending) return;
    this.pending = true;
    var self = this;
    // Not between the parts of a marker script that runs in parts: pfFinish updates once it has run.
    setTimeout(function () { if (self.pending && !PF.markerScriptRunning) self.update(); }, 0);
  };

  // Places the markers in the window around the view, as map objects or groups. At the start of a page
  // with many markers (`start`) only those in the view are placed at once, and the rest of the window in
  // the browser's idle moments, a few milliseconds' worth at a time (`deadline`), so that neither the
  // map's first picture nor a visitor's first click waits for markers that nobody sees yet.
  PinManager.prototype.update = function (start, deadline) {
    var viewFirst = start && this.pins.length >= CLUSTER_MIN_MARKERS;
    this.pending = false;
    var win = viewWindow(this.owner.L, viewFirst ? 0 : VIEW_MARGIN);
    if (!win) return;
    var round = ++this.round;
    var grouping = this.grouping();
    var wanted = [];
    var cells = grouping ? new Map() : null;
    for (var i = 0; i < this.pins.length; i++) {
      var pin = this.pins[i];
      if (pin.pfHidden) continue;
      var x = pin.pfP0.x * win.scale;
      var y = pin.pfP0.y * win.scale;
      if (outside(win, x, y)) continue;
      if (!grouping) {
        pin.pfRound = round;
        wanted.push(pin);
        continue;
      }
      var key = win.zoom + ':' + Math.floor(x / CLUSTER_CELL_PX) + ':' + Math.floor(y / CLUSTER_CELL_PX);
      var cell = cells.get(key);
      if (cell) cell.push(pin);
      else cells.set(key, [pin]);
    }
    var groups = new Map();
    if (grouping) {
      cells.forEach(function (members, key) {
        if (members.length === 1) {
          members[0].pfRound = round;
          wanted.push(members[0]);
        } else {
          groups.set(key + ':' + members.length + ':' + members[0].pfSlot + ':' + members[members.length - 1].pfSlot,
                     members);
        }
      });
    }
    var until = deadline ? now() + Math.min(IDLE_SLICE_MS, Math.max(2, deadline.timeRemaining() - 1)) : Infinity;
    var left = false;
    function room() {
      if (!left && until !== Infinity && now() >= until) left = true;
      return !left;
    }
    var layer = this.layer;
    this.shown.forEach(function (pin) {
      if (pin.pfRound !== round) { layer.removeLayer(pin.pfLeaf); pin.pfShown = false; }
    });
    var shown = [];
    wanted.forEach(function (pin) {
      if (!pin.pfShown && room()) { layer.addLayer(pin.pfLeaflet()); pin.pfShown = true; }
      if (pin.pfShown) shown.push(pin);
    });
    this.shown = shown;
    // A group that stands for the same markers as before stays the same object, so that a click on it
    // while the view settles is not lost; markers that stay in view are kept the same way above.
    var previous = this.groups;
    var kept = new Map();
    previous.forEach(function (group, key) {
      if (groups.has(key)) kept.set(key, group);
      else layer.removeLayer(group);
    });
    groups.forEach(function (members, key) {
      if (kept.has(key) || !room()) return;
      var group = this.groupMarker(members);
      kept.set(key, group);
      layer.addLayer(group);
    }, this);
    this.groups = kept;
    if (viewFirst || left) this.continueWhenIdle(round, viewFirst ? QUIET_START_MS : 0);
    root.GEvent.trigger(this.owner, 'pfpinsupdated');
  };

  var IDLE_SLICE_MS = 6;     // the longest a visitor's input waits for markers placed in idle time
  var QUIET_START_MS = 300;  // the page's first moments belong to the visitor's first click or key
  function now() { return root.performance ? root.performance.now() : Date.now(); }

  // The rest of an update, in an idle moment at least `delay` milliseconds from now, unless the map has
  // been updated since.
  PinManager.prototype.continueWhenIdle = function (round, delay) {
    var self = this;
    var idle = root.requestIdleCallback || function (work) {
      return setTimeout(function () { work({ timeRemaining: function () { return IDLE_SLICE_MS; } }); }, 50);
    };
    setTimeout(function () {
      idle(function (deadline) { if (self.round === round) self.update(false, deadline); }, { timeout: 500 });
    }, delay);
  };

  PinManager.prototype.groupMarker = function (members) {
    var sumX = 0;
    var sumY = 0;
    var bounds = L.latLngBounds([]);
    members.forEach(function (pin) {
      sumX += pin.pfP0.x;
      sumY += pin.pfP0.y;
      bounds.extend(PF.toLeaflet(pin.pfLatLng));
    });
    var centre = L.CRS.EPSG3857.pointToLatLng(L.point(sumX / members.length, sumY / members.length), 0);
    var n = members.length;
    var size = n < 10 ? 30 : n < 100 ? 36 : n < 1000 ? 42 : 48;
    var marker = L.marker(centre, {
      icon: L.divIcon({
        className: 'pf-group',
        html: '<span>' + n + '</span>',
        iconSize: [size, size]
      }),
      title: n + ' Markierungen \u2013 zum Vergr\u00f6\u00dfern klicken',
      keyboard: false,
      zIndexOffset: 1000
    });
    var map = this.owner.L;
    marker.on('click', function () {
      var zoom = map.getZoom();
      var target = Math.min(Math.max(map.getBoundsZoom(bounds, false, L.point(40, 40)), zoom + 1),
                            map.getMaxZoom());
      map.setView(bounds.getCenter(), target);
    });
    return marker;
  };

  // ----- Labels ------------------------------------------------------------------------------------

  function LabelManager(owner) {
    var self = this;
    this.owner = owner;
    this.labels = [];
    this.shown = [];
    this.round = 0;
    this.pending = false;
    owner.L.on('moveend', function () { self.update(); });
  }
  LabelManager.prototype.add = function (label) {
    label.pfP0 = pixelAtZoom0(label.pfLatLng);
    this.labels.push(label);
    this.refresh();
  };
  LabelManager.prototype.remove = function (label) {
    var at = this.labels.indexOf(label);
    if (at >= 0) this.labels.splice(at, 1);
    if (label.pfShown) { label.pfLeaf.remove(); label.pfShown = false; }
    this.refresh();
  };
  LabelManager.prototype.clear = function () {
    this.shown.forEach(function (label) { label.pfLeaf.remove(); label.pfShown = false; });
    this.labels = [];
    this.shown = [];
  };
  LabelManager.prototype.refresh = PinManager.prototype.refresh;
  LabelManager.prototype.update = function () {
    this.pending = false;
    var map = this.owner.L;
    var win = viewWindow(map, VIEW_MARGIN);
    if (!win) return;
    var round = ++this.round;
    var wanted = [];
    if (!this.owner.pfPins.grouping()) {
      for (var i = 0; i < this.labels.length && wanted.length <= LABEL_LIMIT; i++) {
        var label = this.labels[i];
        if (label.pfHidden) continue;
        var x = label.pfP0.x * win.scale;
        var y = label.pfP0.y * win.scale;
        if (outside(win, x, y)) continue;
        wanted.push(label);
      }
      if (wanted.length > LABEL_LIMIT) wanted = [];
    }
    wanted.forEach(function (l) { l.pfRound = round; });
    this.shown.forEach(function (l) {
      if (l.pfRound !== round) { l.pfLeaf.remove(); l.pfShown = false; }
    });
    wanted.forEach(function (l) {
      if (!l.pfShown) { l.pfLeaflet().addTo(map); l.pfShown = true; }
    });
    this.shown = wanted;
  };

  PF.PinManager = PinManager;
  PF.LabelManager = LabelManager;
  PF.leafletIcon = leafletIcon;
  PF.defaultPinImage = DEFAULT_IMAGE;

  root.GIcon = GIcon;
  root.G_DEFAULT_ICON = G_DEFAULT_ICON;
  root.GMarker = GMarker;
})(window, window.PinforgeMap = window.PinforgeMap || {});
