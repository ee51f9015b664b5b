// Runs inside the game's script before main(): where the game finds its files, the store's
// folder on IndexedDB, and the page services the game calls (share, notifications).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/data';   // the store: /data/Lumivo/Lumivo/prefs.sqlite
  ENV.LUMIVO_ASSETS = '/assets';
  ENV.LIBTHAI_DICTDIR = '/thai';
  // ?renderer=opengles2 or ?renderer=software picks SDL's renderer (the benchmarks compare them).
  var renderer = new URLSearchParams(location.search).get('renderer');
  if (renderer) ENV.SDL_RENDER_DRIVER = renderer;
  var st = Module.lumivoStorage = { ok: false, problem: '', requested: 0, done: 0, running: false, failed: false };
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    st.problem = 'the browser gives this page no storage (' + e + ')';
    return;
  }
  addRunDependency('lumivo-store');
  FS.syncfs(true, function (err) {
    if (err) st.problem = 'the browser refused its storage (' + err + ')';
    else st.ok = true;
    removeRunDependency('lumivo-store');
  });
  // Without this the browser may evict the store under storage pressure.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      Module.lumivoPersistent = granted;
    }, function () {});
  }
});

// One FS.syncfs at a time; a ticket is durable once a sync that started after it completes.
Module.lumivoPersist = function () {
  var st = Module.lumivoStorage;
  if (!st.ok) return 0;
  st.requested += 1;
  var run = function () {
    if (st.running || st.done >= st.requested) return;
    st.running = true;
    st.failed = false;
    var covers = st.requested;
    FS.syncfs(false, function (err) {
      st.running = false;
      st.failed = !!err;
      if (!err) st.done = covers;
      if (!err) run();  // asks made while this one ran
    });
  };
  run();
  return st.requested;
};

Module.lumivoSharePicture = function (path, text) {
  try {
    var file = new File([FS.readFile(path)], 'Lumivo.png', { type: 'image/png' });
    if (!navigator.canShare || !navigator.canShare({ files: [file] })) return 0;
    navigator.share({ files: [file], text: text }).catch(function () {});
    return 1;
  } catch (e) {
    return 0;
  }
};

Module.lumivoDownload = function (path, name) {
  var bytes;
  try { bytes = FS.readFile(path); } catch (e) { return 0; }
  var a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  return 1;
};

Module.lumivoNotify = function (title, text) {
  if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
  try { new Notification(title, { body: text, icon: 'icon-192.png' }); } catch (e) { return 0; }
  return 1;
};

// Files left out of the first download (the CJK font): fetched the first time the game needs
// one, and kept by the service worker from then on.
Module.lumivoOnDemand = {};
Module.lumivoFetchOnDemand = function (path) {
  var state = Module.lumivoOnDemand[path];
  if (state !== undefined) return state;
  Module.lumivoOnDemand[path] = 0;
  fetch(path.replace(/^\/assets\//, '')).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.arrayBuffer();
  }).then(function (buf) {
    FS.writeFile(path, new Uint8Array(buf));
    Module.lumivoOnDemand[path] = 1;
    Module.lumivoOnDemandArrived = 1;
  }, function (e) {
    console.log('lumivo: ' + path + ' could not be fetched (' + e + ')');
    Module.lumivoOnDemand[path] = 2;
  });
  return 0;
};

// SDL's sound asks the page for a ScriptProcessorNode, which browsers have deprecated (and
// say so in the console). Where the page may use an AudioWorklet (a secure page: https or
// localhost), it gets a stand-in with the same calls: SDL fills its buffers on the page's
// thread as before, and a small worklet plays them, asking for the next one as each starts.
(function () {
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx || !window.AudioWorkletNode || !window.isSecureContext) return;
  var processor = [
    'class LumivoFeed extends AudioWorkletProcessor {',
    '  constructor() { super(); this.queue = []; this.at = 0;',
    '    this.port.onmessage = (e) => { this.queue.push(e.data); }; }',
    '  process(inputs, outputs) {',
    '    const out = outputs[0];',
    '    for (let i = 0; i < out[0].length; i++) {',
    '      if (!this.queue.length) { for (const ch of out) ch[i] = 0; continue; }',
    '      const buf = this.queue[0];',
    '      for (let c = 0; c < out.length; c++) out[c][i] = buf[Math.min(c, buf.length - 1)][this.at];',
    '      if (++this.at >= buf[0].length) { this.queue.shift(); this.at = 0; this.port.postMessage(1); }',
    '    }',
    '    return true;',
    '  }',
    '}',
    "registerProcessor('lumivo-feed', LumivoFeed);"
  ].join('\n');
  var moduleUrl = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
  Ctx.prototype.createScriptProcessor = function (size, inputs, outputs) {
    var context = this, node = null, target = null, ahead = 3;
    var stand = { onaudioprocess: null };
    var fill = function () {
      if (!stand.onaudioprocess || !node) return;
      var channels = [];
      for (var c = 0; c < outputs; c++) channels.push(new Float32Array(size));
      stand.onaudioprocess({
        outputBuffer: {
          numberOfChannels: outputs, length: size, sampleRate: context.sampleRate,
          getChannelData: function (c) { return channels[c]; }
        }
      });
      node.port.postMessage(channels, channels.map(function (ch) { return ch.buffer; }));
    };
    context.audioWorklet.addModule(moduleUrl).then(function () {
      node = new AudioWorkletNode(context, 'lumivo-feed',
        { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [outputs] });
      node.port.onmessage = fill;
      if (target) node.connect(target);
      for (var i = 0; i < ahead; i++) fill();
    }, function () {});
    stand.connect = function (destination) {
      target = destination;
      if (node) node.connect(destination);
    };
    stand.disconnect = function () {
      target = null;
      if (node) node.disconnect();
    };
    return stand;
  };
})();
