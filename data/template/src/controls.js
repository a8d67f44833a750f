/* The map controls of the version 2 script: the three navigation controls, the map-type buttons, the
 * scale ruler and the overview map, with their German captions. */
(function (root, PF) {
  'use strict';

  var G_ANCHOR_TOP_RIGHT = 0;
  var G_ANCHOR_TOP_LEFT = 1;
  var G_ANCHOR_BOTTOM_RIGHT = 2;
  var G_ANCHOR_BOTTOM_LEFT = 3;
  var POSITIONS = ['topright', 'topleft', 'bottomright', 'bottomleft'];

  function GControlPosition(anchor, offset) { this.anchor = anchor; this.offset = offset; }

  function placeOf(position, fallback) {
    return position instanceof GControlPosition && POSITIONS[position.anchor] ? POSITIONS[position.anchor]
                                                                               : fallback;
  }

  // A button of a control: a link that acts as a button, with `title` as its tooltip. Its name is its
  // visible text; a symbol (an arrow, + or -) is named by the title instead. Enter and Space press it.
  function button(parent, className, text, title, action) {
    var b = L.DomUtil.create('a', className, parent);
    b.href = '#';
    b.setAttribute('role', 'button');
    b.title = title;
    if (!/[A-Za-z0-9\u00c0-\u017f]/.test(text)) b.setAttribute('aria-label', title);
    b.textContent = text;
    L.DomEvent.on(b, 'click', function (e) {
      L.DomEvent.preventDefault(e);
      action();
    });
    L.DomEvent.on(b, 'keydown', function (e) {
      if (e.key !== ' ') return;
      L.DomEvent.stop(e);
      action();
    });
    return b;
  }

  // ----- Navigation ----------------------------------------------------------------------------------

  var PAN_STEP = 0.4;  // share of the view moved by one arrow

  var NavigationControl = L.Control.extend({
    options: { position: 'topleft', pan: true, home: false, level: false, kind: 'small' },
    onAdd: function (map) {
      var box = L.DomUtil.create('div', 'pf-nav pf-nav-' + this.options.kind + ' pf-bar');
      L.DomEvent.disableClickPropagation(box);
      L.DomEvent.disableScrollPropagation(box);
      if (this.options.pan) {
        var pad = L.DomUtil.create('div', 'pf-nav-pad', box);
        var size = function () { return map.getSize().multiplyBy(PAN_STEP); };
        button(pad, 'pf-nav-up', '\u25b2', 'Nach Norden verschieben', function () { map.panBy([0, -size().y]); });
        button(pad, 'pf-nav-left', '\u25c0', 'Nach Westen verschieben', function () { map.panBy([-size().x, 0]); });
        if (this.options.home) {
          var home = map.getCenter();
          var homeZoom = map.getZoom();
          button(pad, 'pf-nav-home', '\u25cf', 'Zur Ausgangsansicht zur\u00fcck',
                 function () { map.setView(home, homeZoom); });
        } else {
          L.DomUtil.create('span', 'pf-nav-gap', pad);
        }
        button(pad, 'pf-nav-right', '\u25b6', 'Nach Osten verschieben', function () { map.panBy([size().x, 0]); });
        button(pad, 'pf-nav-down', '\u25bc', 'Nach S\u00fcden verschieben', function () { map.panBy([0, size().y]); });
      }
      button(box, 'pf-nav-in', '+', 'Vergr\u00f6\u00dfern', function () { map.zoomIn(); });
      if (this.options.level) {
        var level = L.DomUtil.create('span', 'pf-nav-level', box);
        level.title = 'Zoomstufe';
        // Read out when it changes, so that + and - say where they led.
        level.setAttribute('role', 'status');
        level.setAttribute('aria-label', 'Zoomstufe');
        var show = function () { level.textContent = String(map.getZoom()); };
        show();
        map.on('zoomend', show);
        this.pfStopLevel = function () { map.off('zoomend', show); };
      }
      button(box, 'pf-nav-out', '\u2212', 'Verkleinern', function () { map.zoomOut(); });
      return box;
    },
    onRemove: function () { if (this.pfStopLevel) this.pfStopLevel(); }
  });

  function navigationKind(kind, options) {
    function Control() {}
    Control.prototype.pfCreate = function (map, position) {
      return new NavigationControl(L.extend({ kind: kind, position: placeOf(position, 'topleft') }, options));
    };
    return Control;
  }
  var GLargeMapControl = navigationKind('large', { pan: true, home: true, level: true });
  var GSmallMapControl = navigationKind('small', { pan: true });
  var GSmallZoomControl = navigationKind('zoom', { pan: false });

  // The navigation control named by the page's settings, as the text of its constructor call
  // ("GSmallMapControl()"); the small one when the text names none.
  PF.navigationControl = function (call) {
    var name = String(call).replace(/\(\)$/, '');
    if (name === 'GLargeMapControl') return new GLargeMapControl();
    if (name === 'GSmallZoomControl') return new GSmallZoomControl();
    return new GSmallMapControl();
  };

  // ----- Map type ------------------------------------------------------------------------------------

  var MapTypeControl = L.Control.extend({
    options: { position: 'topright' },
    initialize: function (owner, options) { this.pfOwner = owner; L.setOptions(this, options); },
    onAdd: function () {
      var owner = this.pfOwner;
      var box = L.DomUtil.create('div', 'pf-maptype');
      L.DomEvent.disableClickPropagation(box);
      var buttons = PF.mapTypes.map(function (type) {
        var b = button(box, 'pf-maptype-' + type.pfId, type.getName(), type.pfTitle,
                       function () { owner.setMapType(type); });
        b.pfType = type;
        return b;
      });
      var mark = function () {
        buttons.forEach(function (b) {
          var active = b.pfType === owner.getCurrentMapType();
          b.classList.toggle('pf-active', active);
          b.setAttribute('aria-pressed', active ? 'true' : 'false');
        });
      };
      mark();
      this.pfHandle = root.GEvent.addListener(owner, 'maptypechanged', mark);
      return box;
    },
    onRemove: function () { root.GEvent.removeListener(this.pfHandle); }
  });

  function GMapTypeControl() {}
  GMapTypeControl.prototype.pfCreate = function (map, position) {
    return new MapTypeControl(map, { position: placeOf(position, 'topright') });
  };

  // ----- Scale ---------------------------------------------------------------------------------------

  function GScaleControl() {}
  GScaleControl.prototype.pfCreate = function (map, position) {
    return L.control.scale({ position: placeOf(position, 'bottomleft'), metric: true, imperial: false });
  };

  // ----- Overview map --------------------------------------------------------------------------------

  var OVERVIEW_ZOOM_OUT = 5;

  var OverviewControl = L.Control.extend({
    options: { position: 'bottomright' },
    onAdd: function (main) {
      var box = L.DomUtil.create('div', 'pf-overview');
      box.title = '\u00dcbersichtskarte';
      L.DomEvent.disableClickPropagation(box);
      L.DomEvent.disableScrollPropagation(box);
      var inner = L.DomUtil.create('div', 'pf-overview-map', box);
      var self = this;
      // The inset needs its own size before Leaflet can build a map in it.
      setTimeout(function () {
        if (!self._map) return;
        var mini = L.map(inner, {
          attributionControl: false, zoomControl: false, dragging: false, scrollWheelZoom: false,
          doubleClickZoom: false, boxZoom: false, keyboard: false, touchZoom: false
        });
        PF.createOverviewTiles().addTo(mini);
        var frame = L.rectangle(main.getBounds(), {
          color: '#1a4f8b', weight: 1.5, fillOpacity: 0.12, interactive: false
        }).addTo(mini);
        var sync = function () {
          mini.setView(main.getCenter(), Math.max(main.getZoom() - OVERVIEW_ZOOM_OUT, 0), { animate: false });
          frame.setBounds(main.getBounds());
        };
        mini.on('click', function (e) { main.panTo(e.latlng); });
        main.on('move', sync);
        sync();
        self.pfMini = mini;
        self.pfSync = sync;
      }, 0);
      return box;
    },
    onRemove: function (main) {
      if (this.pfSync) main.off('move', this.pfSync);
      if (this.pfMini) this.pfMini.remove();
    }
  });

  function GOverviewMapControl() {}
  GOverviewMapControl.prototype.pfCreate = function (map, position) {
    return new OverviewControl({ position: placeOf(position, 'bottomright') });
  };

  var names = {
    GControlPosition: GControlPosition, G_ANCHOR_TOP_RIGHT: G_ANCHOR_TOP_RIGHT,
    G_ANCHOR_TOP_LEFT: G_ANCHOR_TOP_LEFT, G_ANCHOR_BOTTOM_RIGHT: G_ANCHOR_BOTTOM_RIGHT,
    G_ANCHOR_BOTTOM_LEFT: G_ANCHOR_BOTTOM_LEFT, GSize: root.GSize,
    GLargeMapControl: GLargeMapControl, GLargeMapControl3D: GLargeMapControl,
    GSmallMapControl: GSmallMapControl, GSmallZoomControl: GSmallZoomControl,
    GSmallZoomControl3D: GSmallZoomControl, GMapTypeControl: GMapTypeControl,
    GHierarchicalMapTypeControl: GMapTypeControl, GMenuMapTypeControl: GMapTypeControl,
    GScaleControl: GScaleControl, GOverviewMapControl: GOverviewMapControl
  };
  Object.keys(names).forEach(function (name) { root[name] = names[name]; });
})(window, window.PinforgeMap = window.PinforgeMap || {});
