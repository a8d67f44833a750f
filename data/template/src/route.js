/* The route through the waypoints (osWaypoints), driven by the public OSRM routing service, which needs
 * no key. When the service cannot be reached the waypoints are joined by straight lines. With a route
 * panel the directions are listed in German; street names from the service are inserted as text only. */
(function (root, PF) {
  'use strict';

  var SERVICE = 'https://router.project-osrm.org/route/v1/driving/';
  var MAX_WAYPOINTS = 100;   // the public service takes no more in one request
  var TIMEOUT_MS = 12000;

  var DIRECTIONS = {
    left: 'links', right: 'rechts', 'sharp left': 'scharf links', 'sharp right': 'scharf rechts',
    'slight left': 'leicht links', 'slight right': 'leicht rechts', straight: 'geradeaus', uturn: 'wenden'
  };

  function kilometres(metres) {
    if (metres < 1000) return Math.round(metres / 10) * 10 + ' m';
    return (metres / 1000).toFixed(metres < 10000 ? 1 : 0).replace('.', ',') + ' km';
  }
  function minutes(seconds) {
    var m = Math.max(1, Math.round(seconds / 60));
    if (m < 60) return m + ' Min.';
    return Math.floor(m / 60) + ' Std. ' + (m % 60) + ' Min.';
  }

  // One German instruction from a step of the service's answer.
  PF.instruction = function (step, legIndex, legCount) {
    var m = step.maneuver || {};
    var dir = DIRECTIONS[m.modifier] || '';
    var name = step.name ? ' auf ' + step.name : '';
    var onto = step.name ? ' in ' + step.name : '';
    switch (m.type) {
      case 'depart': return 'Starten' + name;
      case 'arrive': return legIndex + 1 < legCount ? 'Wegpunkt ' + (legIndex + 2) + ' erreicht' : 'Ziel erreicht';
      case 'roundabout':
      case 'rotary':
        return 'Im Kreisverkehr die ' + (m.exit || 1) + '. Ausfahrt nehmen' + onto;
      case 'merge': return 'Einf\u00e4deln' + name;
      case 'on ramp': return 'Auffahrt nehmen' + name;
      case 'off ramp': return 'Ausfahrt nehmen' + name;
      case 'fork': return 'An der Gabelung ' + (dir || 'weiter') + ' halten' + name;
      case 'end of road': return 'Am Stra\u00dfenende ' + (dir ? dir + ' abbiegen' : 'weiterfahren') + onto;
      case 'turn':
      case 'continue':
      case 'new name':
      default:
        if (m.modifier === 'uturn') return 'Wenden' + name;
        if (!dir || dir === 'geradeaus') return 'Geradeaus weiterfahren' + name;
        return (m.type === 'turn' || m.type === 'end of road' ? dir.charAt(0).toUpperCase() + dir.slice(1) +
                ' abbiegen' : 'Weiter ' + dir) + onto;
    }
  };

  function element(tag, className, text, parent) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    if (parent) parent.appendChild(e);
    return e;
  }

  function listRoute(panel, route) {
    panel.textContent = '';
    element('div', 'pf-route-title', 'Route', panel);
    element('div', 'pf-route-summary', 'Gesamt: ' + kilometres(route.distance) + ', etwa ' +
            minutes(route.duration), panel);
    route.legs.forEach(function (leg, i) {
      element('div', 'pf-route-leg', 'Von Wegpunkt ' + (i + 1) + ' nach ' + (i + 2) + ': ' +
              kilometres(leg.distance) + ', etwa ' + minutes(leg.duration), panel);
      var list = element('ol', 'pf-route-steps', undefined, panel);
      (leg.steps || []).forEach(function (step) {
        if (step.maneuver && step.maneuver.type === 'depart' && i > 0) return;
        var item = element('li', '', PF.instruction(step, i, route.legs.length), list);
        if (step.distance > 0) element('span', 'pf-route-dist', ' (' + kilometres(step.distance) + ')', item);
      });
    });
    element('div', 'pf-route-source', 'Route: OSRM, Daten \u00a9 OpenStreetMap-Mitwirkende', panel);
  }

  function straightLines(map, points, panel, reason) {
    L.polyline(points.map(PF.toLeaflet), {
      color: '#1a5fd0', weight: 4, opacity: 0.7, dashArray: '8 6', interactive: false, renderer: map.pfLineRenderer()
    }).addTo(map.L);
    if (panel) {
      panel.textContent = '';
      element('div', 'pf-route-title', 'Route', panel);
      element('div', 'pf-route-note', reason, panel);
    }
  }

  // Draws the route through the waypoints and lists it in `panel` (an element, or null).
  function showRoute(map, waypoints, panel) {
    var points = (waypoints || []).filter(PF.isUsable);
    if (panel) panel.style.maxHeight = map.getContainer().offsetHeight + 'px';
    if (points.length < 2) {
      if (panel) {
        panel.textContent = '';
        element('div', 'pf-route-note', 'F\u00fcr eine Route werden mindestens zwei Wegpunkte gebraucht.', panel);
      }
      return;
    }
    if (points.length > MAX_WAYPOINTS || !root.fetch) {
      straightLines(map, points, panel, 'Die Wegpunkte sind geradlinig verbunden (mehr als ' + MAX_WAYPOINTS +
                    ' Wegpunkte kann der Routendienst nicht berechnen).');
      return;
    }
    if (panel) element('div', 'pf-route-note', 'Die Route wird berechnet \u2026', panel);
    var path = points.map(function (p) { return p.lng().toFixed(6) + ',' + p.lat().toFixed(6); }).join(';');
    var abort = root.AbortController ? new AbortController() : null;
    var timer = setTimeout(function () { if (abort) abort.abort(); }, TIMEOUT_MS);
    fetch(SERVICE + path + '?overview=full&geometries=geojson&steps=true', abort ? { signal: abort.signal } : {})
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.json();
      })
      .then(function (answer) {
        clearTimeout(timer);
        var route = answer && answer.code === 'Ok' && answer.routes && answer.routes[0];
        if (!route || !route.geometry || !route.geometry.coordinates) throw new Error('keine Route');
        var line = route.geometry.coordinates.filter(function (c) {
          return isFinite(c[0]) && isFinite(c[1]);
        }).map(function (c) { return [c[1], c[0]]; });
        L.polyline(line, { color: '#1a5fd0', weight: 5, opacity: 0.65, interactive: false, renderer: map.pfLineRenderer(),
                           className: 'pf-route-line' }).addTo(map.L);
        map.L.attributionControl.addAttribution('Route: <a href="https://project-osrm.org" target="_blank" ' +
                                                'rel="noopener">OSRM</a>');
        if (panel) listRoute(panel, route);
      })
      .catch(function () {
        clearTimeout(timer);
        straightLines(map, points, panel, 'Der Routendienst ist nicht erreichbar; die Wegpunkte sind ' +
                      'geradlinig verbunden.');
      });
  }

  PF.showRoute = showRoute;
  root.pfShowRoute = showRoute;
})(window, window.PinforgeMap = window.PinforgeMap || {});
