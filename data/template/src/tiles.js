/* Tile sources of the four map types.
 *
 * OpenStreetMap's own tile servers answer only requests that carry a Referer. A published page sends one
 * (the meta referrer policy of the page keeps at least the origin), so it uses them; a page opened from
 * disk sends none, so it uses the OpenStreetMap-based tiles of CARTO, which need no Referer. Should the
 * OpenStreetMap tiles fail anyway (a site with a no-referrer policy), the map switches to CARTO as well.
 * Satellite images come from Esri, terrain from OpenTopoMap. */
(function (root, PF) {
  'use strict';

  var OSM_COPYRIGHT = '&copy; <a href="https://www.openstreetmap.org/copyright" target="_blank" rel="noopener">' +
    'OpenStreetMap</a>-Mitwirkende';
  var SOURCES = {
    osm: {
      url: 'https://tile.openstreetmap.org/{z}/{x}/{y}.png',
      maxNativeZoom: 19,
      attribution: OSM_COPYRIGHT
    },
    carto: {
      url: 'https://{s}.basemaps.cartocdn.com/rastertiles/voyager/{z}/{x}/{y}{r}.png',
      subdomains: 'abcd',
      maxNativeZoom: 20,
      attribution: OSM_COPYRIGHT + ', &copy; <a href="https://carto.com/attributions" target="_blank" ' +
        'rel="noopener">CARTO</a>'
    },
    cartoLabels: {
      url: 'https://{s}.basemaps.cartocdn.com/rastertiles/voyager_only_labels/{z}/{x}/{y}{r}.png',
      subdomains: 'abcd',
      maxNativeZoom: 20,
      pane: 'pfTileLabels',
      attribution: 'Beschriftung: ' + OSM_COPYRIGHT + ', &copy; CARTO'
    },
    imagery: {
      url: 'https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}',
      maxNativeZoom: 19,
      attribution: 'Luftbilder &copy; <a href="https://www.esri.com" target="_blank" rel="noopener">Esri</a>, ' +
        'Maxar, Earthstar Geographics und die GIS User Community'
    },
    terrain: {
      url: 'https://{s}.tile.opentopomap.org/{z}/{x}/{y}.png',
      subdomains: 'abc',
      maxNativeZoom: 17,
      attribution: 'Kartendaten: ' + OSM_COPYRIGHT + ', SRTM | Kartendarstellung: &copy; ' +
        '<a href="https://opentopomap.org" target="_blank" rel="noopener">OpenTopoMap</a> (CC-BY-SA)'
    }
  };

  var LAYERS_OF_TYPE = {
    normal: function () { return [PF.pageSendsReferer() ? 'osm' : 'carto']; },
    satellite: function () { return ['imagery']; },
    hybrid: function () { return ['imagery', 'cartoLabels']; },
    physical: function () { return ['terrain']; }
  };

  PF.pageSendsReferer = function () {
    return root.location.protocol === 'http:' || root.location.protocol === 'https:';
  };

  function tileLayer(name) {
    var source = SOURCES[name];
    var layer = L.tileLayer(source.url, {
      subdomains: source.subdomains || 'abc',
      maxNativeZoom: source.maxNativeZoom,
      maxZoom: 19,
      attribution: source.attribution,
      pane: source.pane || 'tilePane',
      crossOrigin: false,
      referrerPolicy: 'strict-origin-when-cross-origin'
    });
    layer.pfSource = name;
    return layer;
  }

  // OpenStreetMap tiles that keep failing before any of them loaded are replaced by CARTO's.
  function withFallback(layer) {
    if (layer.pfSource !== 'osm') return layer;
    var loaded = 0;
    var failed = 0;
    layer.on('tileload', function () { loaded++; });
    layer.on('tileerror', function () {
      failed++;
      if (loaded > 0 || failed < 3 || !layer._map) return;
      var map = layer._map;
      layer.remove();
      var replacement = tileLayer('carto');
      replacement.addTo(map);
      replacement.bringToBack();
      if (map.pfOwner) {
        var at = map.pfOwner.pfTiles.indexOf(layer);
        if (at >= 0) map.pfOwner.pfTiles[at] = replacement;
      }
    });
    return layer;
  }

  PF.createTileLayers = function (type) {
    return LAYERS_OF_TYPE[type.pfId]().map(function (name) { return withFallback(tileLayer(name)); });
  };

  // The street map alone, for the overview map.
  PF.createOverviewTiles = function () {
    return withFallback(tileLayer(PF.pageSendsReferer() ? 'osm' : 'carto'));
  };
})(window, window.PinforgeMap = window.PinforgeMap || {});
