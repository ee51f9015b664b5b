// The page around the game: the loading bar, the back key, pausing with the page, the
// service worker for offline starts.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var loading = document.getElementById('loading');
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); });

  // ?scene=Menu or ?level=N start there (the benchmarks measure those), as on the command line.
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  if (params.get('level')) args.push('--level', params.get('level'));

  window.Module = {
    arguments: args,
    canvas: canvas,
    // Emscripten says "Downloading data... (done/total)" while the files arrive.
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.round(100 * Number(m[1]) / Number(m[3])) + '%';
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
    },
    // The first frame is drawn: the loading screen goes.
    lumivoFirstFrame: function () {
      loading.style.display = 'none';
      window.lumivoFirstFrameAt = performance.now();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    onAbort: function (what) {
      loading.style.display = 'flex';
      message.textContent = 'Lumivo stopped: ' + what;
    }
  };

  // The browser's back is the game's back key: one history entry is always kept to go back to.
  history.replaceState({ lumivo: 'base' }, '');
  history.pushState({ lumivo: 'game' }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ lumivo: 'game' }, '');
    if (Module._lumivo_back) Module._lumivo_back();
  });

  // Keeps the store when the page goes away (the last writes are already being synced).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.lumivoPersist) Module.lumivoPersist();
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
