/* The page for keyboard and screen reader users.
 *
 * - The map is a landmark ("Karte") that explains its keys; the table of contents, the route panel and
 *   the search field are landmarks too.
 * - Every marker in view is a button in the Tab order, in the order of the marker list (the order of the
 *   table of contents). Its name is its entry in the table of contents, else the text of its mouse-over
 *   window, else its coordinate. Enter or Space opens its window (the click window, else the mouse-over
 *   window); a group of markers zooms in.
 * - A window opened by a key or the table of contents takes the focus, so its content is read; Escape
 *   closes it, and the focus goes back to where it came from (the marker or the entry). One opened by a
 *   click or a tap is read out where the focus stays; a mouse-over window is left silent.
 * - An entry of the table of contents moves the map and opens its marker's window. */
(function (root, PF) {
  'use strict';

  var NAME_LIMIT = 160;  // characters of a window's text used as a marker's name
  var HINT = 'Mit den Pfeiltasten verschieben Sie die Karte, mit Plus und Minus \u00e4ndern Sie die Zoomstufe. ' +
             'Die Tabulatortaste f\u00fchrt zu den Markierungen in der Ansicht; die Eingabe- oder Leertaste ' +
             '\u00f6ffnet das Fenster einer Markierung, Escape schlie\u00dft es.';
  var TOC_LINK = /^javascript:centerpoint\(([^,()]*),([^,()]*),([^,()]*),([^,()]*)\)$/;

  function keyOf(lat, lng) { return Number(lat) + ',' + Number(lng); }

  // Visible text of an HTML text, parsed inertly (nothing is loaded or run), in one line, cut at `limit`
  // characters when given; a line break or a block ends a word.
  function textOf(html, limit) {
    var source = String(html);
    var text = source;
    if (/[<&\0]/.test(source)) {  // else the text is already what a parse would give
      var t = document.createElement('template');
      t.innerHTML = source.replace(/<\/?(br|p|div|li|tr|td|h[1-6])\b[^>]*>/gi, ' ');
      text = t.content.textContent || '';
    }
    text = text.replace(/\s+/g, ' ').trim();
    return limit && text.length > limit ? text.slice(0, limit - 1) + '\u2026' : text;
  }

  // ----- Table of contents ---------------------------------------------------------------------------
  // Entries and markers are paired by coordinate, the k-th entry of a coordinate with the k-th placed
  // marker there, both in list order.

  function tocLinks() {
    var links = document.querySelectorAll('div[id=legende] a[href^="javascript:centerpoint("]');
    return Array.prototype.filter.call(links, function (a) { return TOC_LINK.test(a.getAttribute('href')); });
  }

  function tocIndex(map) {
    var pins = map.pfPins.pins;
    var cached = map.pfToc;
    if (cached && cached.pinCount === pins.length && cached.contentsParts === PF.contentsParts) return cached;
    var byKey = {};
    var links = tocLinks();
    links.forEach(function (link) {
      var m = TOC_LINK.exec(link.getAttribute('href'));
      var key = keyOf(m[1], m[2]);
      (byKey[key] = byKey[key] || []).push(link);
    });
    var index = { pinCount: pins.length, contentsParts: PF.contentsParts, pinOf: new Map(), linkOf: new Map() };
    // Without a table of contents there is nothing to pair, and no marker need be looked at.
    if (links.length) {
      pins.forEach(function (pin) {
        var queue = byKey[keyOf(pin.pfLatLng.lat(), pin.pfLatLng.lng())];
        var link = queue && queue.shift();
        if (!link) return;
        index.pinOf.set(link, pin);
        index.linkOf.set(pin, link);
      });
    }
    return (map.pfToc = index);
  }

  // The text of the mouse-over window, taken from the marker script's own handler without opening it.
  function overText(pin) {
    if (!root.GEvent.hasListeners(pin, 'mouseover')) return '';
    var seen = '';
    pin.openInfoWindowHtml = function (html) { if (!seen) seen = String(html); };
    try {
      root.GEvent.trigger(pin, 'mouseover', pin.pfLatLng);
    } catch (e) {
      seen = '';
    } finally {
      delete pin.openInfoWindowHtml;
    }
    return textOf(seen, NAME_LIMIT);
  }

  PF.markerName = function (map, pin) {
    var link = tocIndex(map).linkOf.get(pin);
    var name = link ? link.textContent.replace(/\s+/g, ' ').trim() : '';
    if (!name) name = pin.getTitle();
    if (!name) name = overText(pin);
    if (!name) name = 'Markierung bei ' + PF.round(pin.pfLatLng.lat(), 6) + ', ' + PF.round(pin.pfLatLng.lng(), 6);
    return name;
  };

  // Opens a marker's window as a click would, or its mouse-over window when it has no click window.
  function openWindow(map, pin) {
    var type = root.GEvent.hasListeners(pin, 'click') ? 'click' : 'mouseover';
    map.pfFocusNext = true;
    try {
      if (type === 'click' && pin.pfLeaf && pin.pfShown) pin.pfLeaf.fire('click');
      else root.GEvent.trigger(pin, type, pin.pfLatLng);
    } finally {
      map.pfFocusNext = false;
    }
  }

  function followTocLink(map, link) {
    var m = TOC_LINK.exec(link.getAttribute('href'));
    var type = m[4].trim();
    root.centerpoint(Number(m[1]), Number(m[2]), Number(m[3]), type ? PF.mapTypeByName[type] : undefined);
    var container = map.getContainer();
    if (container.scrollIntoView) container.scrollIntoView({ block: 'nearest' });
    var pin = tocIndex(map).pinOf.get(link);
    if (pin && pin.pfMap === map) openWindow(map, pin);
  }

  function markTableOfContents() {
    var links = tocLinks();
    if (!links.length) return;
    var table = links[0].closest('table');
    // A long table stands in parts in a scrolling box (contents.js).
    var cell = table && (table.closest('.pf-contents') || table).parentElement;
    if (!cell || cell.tagName !== 'TD') return;
    table.setAttribute('role', 'presentation');
    cell.setAttribute('role', 'navigation');
    cell.setAttribute('aria-label', 'Inhaltsverzeichnis');
    cell.id = cell.id || 'pf-toc';
    Array.prototype.forEach.call(cell.querySelectorAll('div[id=legende_title]'), function (title) {
      title.setAttribute('role', 'heading');
      title.setAttribute('aria-level', '2');
    });
  }

  // ----- Markers in the Tab order ----------------------------------------------------------------------

  function arrangeMarkers(map, state) {
    var shown = map.pfPins.shown.slice();
    for (var i = 1; i < shown.length; i++) {
      if (shown[i - 1].pfSlot > shown[i].pfSlot) {
        shown.sort(function (a, b) { return a.pfSlot - b.pfSlot; });
        break;
      }
    }
    var view = map.L.getPixelBounds();
    var scale = Math.pow(2, map.L.getZoom());
    // Markers that stayed in view keep their place; a new one goes before the next marker in list order,
    // so the document order (and the Tab order) is the list order.
    var next = null;
    for (var j = shown.length - 1; j >= 0; j--) {
      var pin = shown[j];
      var el = pin.pfLeaf && pin.pfLeaf.getElement();
      if (!el) continue;
      if (!state.placed.has(pin) && next && el.nextSibling !== next) el.parentNode.insertBefore(el, next);
      var x = pin.pfP0.x * scale;
      var y = pin.pfP0.y * scale;
      var inView = x >= view.min.x && x <= view.max.x && y >= view.min.y && y <= view.max.y;
      var tab = inView ? 0 : -1;
      if (el.tabIndex !== tab) el.tabIndex = tab;
      next = el;
    }
    state.placed = new Set(shown);
    map.pfPins.groups.forEach(function (group) {
      var g = group.getElement();
      if (!g || g.getAttribute('role')) return;
      g.tabIndex = 0;
      g.setAttribute('role', 'button');
      g.setAttribute('aria-label', group.options.title);
      group.pfGroup = true;
    });
  }

  // A long table of contents is placed in parts after the map has started (contents.js); once it has
  // grown, the markers already in view are named again, by entries that were not there before.
  function renameWhenContentsGrow(map) {
    var box = document.querySelector('.pf-contents');
    if (!box || !root.MutationObserver) return;
    var timer = null;
    new MutationObserver(function () {
      clearTimeout(timer);
      timer = setTimeout(function () {
        map.pfPins.shown.forEach(function (pin) {
          var el = pin.pfLeaf && pin.pfLeaf.getElement();
          if (!el) return;
          var name = PF.markerName(map, pin);
          pin.pfLeaf.options.alt = name;
          if (el.alt !== name) el.alt = name;
        });
      }, 100);
    }).observe(box, { childList: true });
  }

  // Markers become keyboard buttons named by their description when their map object is made.
  var makeLeaf = root.GMarker.prototype.pfLeaflet;
  root.GMarker.prototype.pfLeaflet = function () {
    var fresh = !this.pfLeaf;
    var leaf = makeLeaf.call(this);
    if (fresh && this.pfMap && this.pfMap.pfAccessible) {
      leaf.options.keyboard = true;
      leaf.options.alt = PF.markerName(this.pfMap, this);
    }
    return leaf;
  };

  // ----- Windows ---------------------------------------------------------------------------------------

  var windowCount = 0;

  function windowOpened(map) {
    var popup = map.pfInfo;
    var el = popup && popup.getElement();
    if (!el) return;
    var content = el.querySelector('.leaflet-popup-content');
    if (content) content.id = 'pf-window-' + ++windowCount;
    el.setAttribute('role', 'dialog');
    el.setAttribute('aria-label', map.pfInfoOwner ? PF.markerName(map, map.pfInfoOwner) : 'Infofenster');
    if (content) el.setAttribute('aria-describedby', content.id);
    el.tabIndex = -1;
    // A field of the window's text without a label (the route form's start address) is named by its
    // prompt, the text it shows.
    if (content) {
      Array.prototype.forEach.call(content.querySelectorAll('input, textarea, select'), function (field) {
        if (field.type === 'hidden' || field.type === 'submit' || field.type === 'button') return;
        if ((field.labels && field.labels.length) || field.getAttribute('aria-label') || field.title) return;
        var prompt = field.placeholder || field.value || field.name;
        if (prompt) field.setAttribute('aria-label', prompt);
      });
    }
    var close = el.querySelector('.leaflet-popup-close-button');
    if (close) {
      close.setAttribute('aria-label', 'Fenster schlie\u00dfen');
      close.title = 'Fenster schlie\u00dfen';
    }
    var open = (map.pfOpenWindow = { element: el, owner: map.pfInfoOwner, back: null, hadFocus: false });
    el.addEventListener('focusin', function () { open.hadFocus = true; });
    el.addEventListener('focusout', function (e) {
      if (e.relatedTarget && !el.contains(e.relatedTarget)) open.hadFocus = false;
    });
    if (map.pfFocusNext) {
      open.back = document.activeElement;
      el.focus({ preventScroll: true });
    } else if (!map.pfHovering && content) {
      announce(textOf(content.innerHTML));
    }
  }

  // Says a text through a polite live region; emptied first, so that the same text is said again.
  var announcer = null;
  function announce(text) {
    if (!announcer) {
      announcer = document.createElement('div');
      announcer.id = 'pf-announce';
      announcer.className = 'pf-sr-only';
      announcer.setAttribute('aria-live', 'polite');
      (document.querySelector('main') || document.body).appendChild(announcer);
    }
    announcer.textContent = '';
    setTimeout(function () { announcer.textContent = text; }, 50);
  }

  function windowClosed(map) {
    var open = map.pfOpenWindow;
    map.pfOpenWindow = null;
    if (!open) return;
    // Only a window that holds the focus gives it back; a mouse-over window closing moves nothing.
    var active = document.activeElement;
    var lost = !active || active === document.body;
    if (!open.element.contains(active) && !(lost && open.hadFocus)) return;
    var back = open.back;
    if (!back || !back.isConnected || back === document.body) {
      var leaf = open.owner && open.owner.pfLeaf;
      back = leaf && leaf.getElement() && leaf.getElement().isConnected ? leaf.getElement() : null;
    }
    if (back) back.focus({ preventScroll: !!back.closest('.leaflet-container') });
  }

  // ----- The map ---------------------------------------------------------------------------------------

  PF.makeAccessible = function (map) {
    map.pfAccessible = true;
    var container = map.getContainer();
    container.setAttribute('role', 'region');
    container.setAttribute('aria-label', 'Karte');
    var hint = document.createElement('p');
    hint.id = 'pf-map-hint';
    hint.className = 'pf-sr-only';
    hint.textContent = HINT;
    container.parentNode.insertBefore(hint, container.nextSibling);
    container.setAttribute('aria-describedby', hint.id);

    // Focus on a marker at the edge must not scroll the map's box: Leaflet places everything itself.
    container.addEventListener('scroll', function () {
      if (container.scrollTop || container.scrollLeft) {
        container.scrollTop = 0;
        container.scrollLeft = 0;
      }
    });

    container.addEventListener('keydown', function (e) {
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      if (e.key === 'Escape' && map.pfInfo) {
        map.closeInfoWindow();
        e.preventDefault();
        e.stopPropagation();
        return;
      }
      if (e.key !== 'Enter' && e.key !== ' ') return;
      if (e.key === ' ' && e.target.classList.contains('leaflet-popup-close-button')) {
        e.preventDefault();
        map.closeInfoWindow();
        return;
      }
      var layer = map.L._targets && map.L._targets[e.target._leaflet_id];
      if (!layer || !(layer instanceof L.Marker) || layer.getElement() !== e.target) return;
      e.preventDefault();
      if (layer.pfPin) {
        openWindow(map, layer.pfPin);
      } else if (layer.pfGroup) {
        layer.fire('click');
        container.focus({ preventScroll: true });
      }
    });

    var state = { placed: new Set() };
    root.GEvent.addListener(map, 'pfpinsupdated', function () { arrangeMarkers(map, state); });
    root.GEvent.addListener(map, 'infowindowopen', function () { windowOpened(map); });
    root.GEvent.addListener(map, 'infowindowclose', function () { windowClosed(map); });

    markTableOfContents();
    renameWhenContentsGrow(map);
    document.addEventListener('click', function (e) {
      var link = e.target.closest && e.target.closest('a[href^="javascript:centerpoint("]');
      if (!link || !TOC_LINK.test(link.getAttribute('href'))) return;
      if (e.button !== 0 || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      e.preventDefault();
      followTocLink(map, link);
    });
    var route = document.getElementById('route');
    if (route) {
      route.setAttribute('role', 'region');
      route.setAttribute('aria-label', 'Route');
    }
  };
})(window, window.PinforgeMap = window.PinforgeMap || {});
