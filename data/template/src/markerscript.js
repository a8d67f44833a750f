/* The marker script: the statements the program writes for the markers, lines, windows and labels.
 *
 * A page with many markers holds megabytes of them, and the browser compiles an inline script on the
 * page's own thread before its first statement runs: a few hundred milliseconds for ten thousand markers,
 * with nothing on the map meanwhile. The page therefore carries the statements as the raw text of a hidden
 * <xmp> element, which the browser reads past faster than the text of a script element and which ends only
 * at "</xmp" (never written there: every "</" of a typed text becomes "<\/"), and runs them here: the
 * forms the program writes are read without compiling them (statements.js), and the text from the first
 * line that is none of them, if any, runs as a script. A short script runs at once as one inline script,
 * as it always did. A long one is cut where a statement begins (a line that starts with "var "; the
 * program writes no line break inside a statement's texts) into a few scripts, which the browser compiles
 * side by side on other threads and runs in their order; the load event waits for them. As in one script,
 * an error stops every statement after it. `then` runs once all statements have run. */
(function (root, PF) {
  'use strict';

  var SPLIT_FROM = 256 * 1024;  // characters from which the script is cut
  var PARTS = 8;

  function runInline(holder, text) {
    var script = document.createElement('script');
    script.text = text;
    holder.parentNode.insertBefore(script, holder.nextSibling);  // runs here and now
  }

  PF.runMarkerScript = function (holder, then) {
    var text = holder ? holder.textContent : '';
    var read = PF.readStatements(text);
    if (read.failed) {
      then();
      return;
    }
    if (read.at > 0) text = text.slice(read.at);
    var canSplit = root.Blob && root.URL && typeof URL.createObjectURL === 'function';
    if (text.length < SPLIT_FROM || !canSplit) {
      if (text) runInline(holder, text);
      then();
      return;
    }
    var parts = [];
    var size = Math.ceil(text.length / PARTS);
    for (var from = 0; from < text.length;) {
      var cut = from + size >= text.length ? -1 : text.indexOf('\nvar ', from + size);
      var to = cut < 0 ? text.length : cut + 1;
      parts.push(text.slice(from, to));
      from = to;
    }
    // Every part runs only while no part before it has failed; `var` in the block still declares the
    // page-wide names the statements use.
    var urls = {};
    PF.markerScriptStopped = false;
    PF.markerScriptRunning = true;  // the map layer keeps its deferred work until the end
    function stopOnError(e) {
      if (urls[e.filename]) PF.markerScriptStopped = true;
    }
    root.addEventListener('error', stopOnError);
    var left = parts.length;
    function partDone() {
      if (--left > 0) return;
      root.removeEventListener('error', stopOnError);
      Object.keys(urls).forEach(function (url) { URL.revokeObjectURL(url); });
      PF.markerScriptRunning = false;
      then();
    }
    parts.forEach(function (part) {
      var blob = new Blob(['if (!PinforgeMap.markerScriptStopped) {\n', part, '\n}\n'],
                          { type: 'text/javascript;charset=utf-8' });
      var url = URL.createObjectURL(blob);
      urls[url] = true;
      var script = document.createElement('script');
      script.async = false;  // in their order, each as soon as it is compiled and those before it have run
      script.src = url;
      script.onload = partDone;
      script.onerror = function () { PF.markerScriptStopped = true; partDone(); };
      holder.parentNode.insertBefore(script, holder.nextSibling);
      holder = script;
    });
  };
})(window, window.PinforgeMap = window.PinforgeMap || {});
