/* The table of contents ("Inhaltsverzeichnis") beside the map.
 *
 * The marker pass writes it as one table cell holding a table with a row per entry. The page carries that
 * text in an inert <script type="text/html"> element, which the browser reads past without building
 * anything, and this script places it. A page may list ten thousand markers: built and laid out whole
 * before the map starts, such a table costs the browser a good part of a second, and the map's start-up,
 * which reads the size of its own element, waits for that layout. A long table therefore goes into a box
 * as tall as the map that scrolls, in parts of fifty rows: the first part at once, the others when
 * the page has loaded, in the browser's idle time, so that they never hold up the map or the visitor's
 * own clicks (the whole table is there a moment after the page is). The browser
 * lays out and paints only the parts in sight (the others keep an estimated height), and draws the symbol
 * images of a part when it comes into view. Every row comes in its order and every link works as before.
 * A short table is placed whole at once. */
(function (root, PF) {
  'use strict';

  var PART_ROWS = 50;      // rows of one part of a long table: a millisecond or two of work
  var FIRST_PARTS = 1;     // parts placed at once: more rows than a map's height shows
  var LONG_FROM = 500;     // rows from which a table is placed in parts
  var ROW_HEIGHT_PX = 21;  // a row's height before the first part has been laid out

  function mapHeight() {
    var map = document.getElementById('map');
    var height = map ? parseFloat(map.style.height) : NaN;
    return isFinite(height) && height > 0 ? height : 500;
  }

  function parsed(html) {
    var template = document.createElement('template');
    template.innerHTML = html;
    return template;
  }

  // The ends of the first `limit` rows at or after `from` ("</tr>" closes every row, the empty spacer rows
  // before headings included; user texts are escaped and hold no "<" but that of "<br>").
  function rowEnds(html, from, to, limit) {
    var ends = [];
    for (var at = from; ends.length < limit;) {
      var end = html.indexOf('</tr>', at);
      if (end < 0 || end >= to) break;
      at = end + 5;
      ends.push(at);
    }
    return ends;
  }

  PF.placeContents = function (holder) {
    if (!holder) return;
    var html = holder.text;
    var rowsFrom = html.indexOf('<tr');
    var rowsTo = html.lastIndexOf('</table>');
    var ends = rowsFrom < 0 || rowsTo < rowsFrom ? [] : rowEnds(html, rowsFrom, rowsTo, LONG_FROM);
    if (ends.length < LONG_FROM) {
      var whole = parsed(html);
      holder.parentNode.replaceChild(whole, holder);
      PF.placeWithLocalImages(whole);
      return;
    }
    var shell = parsed(html.slice(0, rowsFrom) + html.slice(rowsTo)).content;
    var cell = shell.querySelector('td');
    var table = cell && cell.querySelector('table');
    if (!table) {
      holder.parentNode.replaceChild(parsed(html), holder);
      return;
    }
    var box = document.createElement('div');
    box.className = 'pf-contents';
    box.style.maxHeight = mapHeight() + 'px';
    cell.replaceChild(box, table);

    var next = rowsFrom;
    var rowHeight = ROW_HEIGHT_PX;
    function addPart() {
      var partEnds = rowEnds(html, next, rowsTo, PART_ROWS);
      if (!partEnds.length) return false;
      var last = partEnds[partEnds.length - 1];
      var rows = parsed('<table><tbody>' + html.slice(next, last) + '</tbody></table>').content;
      var body = rows.querySelector('tbody');
      var part = document.createElement('div');
      part.className = 'pf-contents-part';
      part.style.containIntrinsicBlockSize = 'auto ' + Math.round(body.rows.length * rowHeight) + 'px';
      var partTable = table.cloneNode(false);
      partTable.setAttribute('role', 'presentation');  // one table for the eye, parts only for layout
      partTable.appendChild(body);
      PF.localiseImages(partTable, true);
      part.appendChild(document.adoptNode(partTable));
      box.appendChild(part);
      PF.contentsParts = (PF.contentsParts || 0) + 1;  // tells those who index the entries to look again
      next = last;
      return partEnds.length === PART_ROWS;
    }
    var more = true;
    for (var n = 0; n < FIRST_PARTS && more; n++) more = addPart();
    holder.parentNode.replaceChild(document.adoptNode(cell), holder);
    if (!more) return;
    var idle = root.requestIdleCallback || function (work) {
      return setTimeout(function () { work({ timeRemaining: function () { return 8; } }); }, 0);
    };
    function rest(deadline) {
      // A few parts per idle period at most: a click that comes meanwhile waits for one period only.
      var until = Date.now() + 4;
      while (more && deadline.timeRemaining() > 2 && Date.now() < until) more = addPart();
      if (more) idle(rest, { timeout: 1000 });
    }
    function start() {
      // The parts still to come get the height of the rows in sight, so the scroll bar hardly moves.
      var first = box.firstChild;
      var shown = first && first.querySelectorAll('tr').length;
      var height = shown ? first.getBoundingClientRect().height / shown : 0;
      if (height > 0) rowHeight = height;
      idle(rest, { timeout: 1000 });
    }
    if (document.readyState === 'complete') start();
    else root.addEventListener('load', start);
  };
})(window, window.PinforgeMap = window.PinforgeMap || {});
